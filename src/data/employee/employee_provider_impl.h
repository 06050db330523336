#pragma once

#include "data/employee/employee_provider.h"

#include <memory>

namespace corvane {

namespace protocol {
struct EmployeeStatusesInput;
}

class ServerPodProvider;

class EmployeeProviderImpl : public EmployeeProvider
{
public:
    explicit EmployeeProviderImpl(std::shared_ptr<ServerPodProvider> serverPod)
        : m_serverPod(std::move(serverPod))
    {
    }

    QCoro::Task<domain::PaginationModel<domain::EmployeeStatus>>
    fetchEmployees(domain::FetchEmployeesPayload payload) override;
    QCoro::Task<domain::EmployeeStatusesFilters> fetchEmployeeStatusesFilters() override;

    // Every list of the filter is sent, empty when nothing of its kind is chosen: the server reads an
    // empty list as "no filter" and an absent one is not what this client sends.
    static protocol::EmployeeStatusesInput toInput(const domain::FetchEmployeesPayload &payload);

private:
    std::shared_ptr<ServerPodProvider> m_serverPod;
};

} // namespace corvane
