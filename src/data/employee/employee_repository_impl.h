/*
 * Declares the repository that implements the domain's employee interface on top of
 * EmployeeProvider.
 */
#pragma once

#include "domain/employee/employee_repository.h"

#include <memory>

namespace corvane {

class EmployeeProvider;

// Forwards to the provider: no caching, no retry.
class EmployeeRepositoryImpl : public domain::EmployeeRepository
{
public:
    explicit EmployeeRepositoryImpl(std::shared_ptr<EmployeeProvider> provider)
        : m_provider(std::move(provider))
    {
    }

    QCoro::Task<domain::PaginationModel<domain::EmployeeStatus>>
    fetchEmployees(domain::FetchEmployeesPayload payload) override;
    QCoro::Task<domain::EmployeeStatusesFilters> fetchEmployeeStatusesFilters() override;

private:
    // Shared ownership keeps the provider alive as long as the repository. Both calls dereference
    // it, so it must not be null.
    std::shared_ptr<EmployeeProvider> m_provider;
};

} // namespace corvane
