/*
 * Hands a request for one page of employee statuses to the repository and returns the repository's
 * own task, so the result and its failures reach the caller just as the repository produced them.
 */
#pragma once

#include "core/use_case/use_case.h"
#include "domain/employee/employee_repository.h"

#include <memory>

namespace corvane::domain {

class FetchEmployeesUseCase : public FutureUseCase<PaginationModel<EmployeeStatus>, FetchEmployeesPayload>
{
public:
    explicit FetchEmployeesUseCase(std::shared_ptr<EmployeeRepository> repository)
        : m_repository(std::move(repository))
    {
    }
    QCoro::Task<PaginationModel<EmployeeStatus>> execute(const FetchEmployeesPayload &payload) override
    {
        return m_repository->fetchEmployees(payload);
    }

private:
    std::shared_ptr<EmployeeRepository> m_repository;
};

} // namespace corvane::domain
