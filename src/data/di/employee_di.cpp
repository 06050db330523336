/*
 * Registers the employee provider, the repository over it and two use cases over the repository.
 * Each builder asks the registry for the layer directly below, down to ServerPodProvider.
 */
#include "data/di/employee_di.h"

#include "core/registry/registry.h"
#include "data/employee/employee_provider_impl.h"
#include "data/employee/employee_repository_impl.h"
#include "data/server_pod/server_pod_provider.h"
#include "domain/employee/fetch_employee_statuses_filters_use_case.h"
#include "domain/employee/fetch_employees_use_case.h"

namespace corvane {

void EmployeeDI::setup(Registry &registry)
{
    Registry *r = &registry;
    // No dependency list is given, so the first request must come after ServerPodProvider is
    // ready.
    registry.registerLazy<EmployeeProvider>(
        [r] { return std::make_shared<EmployeeProviderImpl>(r->get<ServerPodProvider>()); });
    registry.registerLazy<domain::EmployeeRepository>(
        [r] { return std::make_shared<EmployeeRepositoryImpl>(r->get<EmployeeProvider>()); });
    // The use cases are factories, so the repository is looked up again whenever one is built.
    registry.registerFactory<domain::FetchEmployeesUseCase>(
        [r] { return std::make_shared<domain::FetchEmployeesUseCase>(r->get<domain::EmployeeRepository>()); });
    registry.registerFactory<domain::FetchEmployeeStatusesFiltersUseCase>([r] {
        return std::make_shared<domain::FetchEmployeeStatusesFiltersUseCase>(r->get<domain::EmployeeRepository>());
    });
}

} // namespace corvane
