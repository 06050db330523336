/*
 * Loads the choices offered by the employee filters, by forwarding to the employee repository.
 */
#pragma once

#include "core/use_case/use_case.h"
#include "domain/employee/employee_repository.h"

#include <memory>

namespace corvane::domain {

class FetchEmployeeStatusesFiltersUseCase : public FutureUseCase<EmployeeStatusesFilters>
{
public:
    explicit FetchEmployeeStatusesFiltersUseCase(std::shared_ptr<EmployeeRepository> repository)
        : m_repository(std::move(repository))
    {
    }
    QCoro::Task<EmployeeStatusesFilters> execute(const NoParams &) override
    {
        // The repository's task is returned as is, so its result and its failures reach the caller
        // unchanged.
        return m_repository->fetchEmployeeStatusesFilters();
    }

private:
    std::shared_ptr<EmployeeRepository> m_repository;
};

} // namespace corvane::domain
