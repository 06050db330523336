/*
 * Registers the device provider over ServerPodProvider, the repository over that provider and
 * three use cases over the repository. Each builder takes its dependency from the registry when it
 * runs, so setup itself constructs none of them.
 */
#include "data/di/device_di.h"

#include "core/registry/registry.h"
#include "data/device/device_provider_impl.h"
#include "data/device/device_repository_impl.h"
#include "data/server_pod/server_pod_provider.h"
#include "domain/device/fetch_my_devices_use_case.h"
#include "domain/device/fetch_my_sessions_use_case.h"
#include "domain/device/fetch_user_sessions_use_case.h"

namespace corvane {

void DeviceDI::setup(Registry &registry)
{
    // The builders are kept after this call returns, so they capture a pointer to the registry,
    // which has to outlive them.
    Registry *r = &registry;
    // A lazy registration lists no dependencies, so ServerPodProvider must be ready when the first
    // device request arrives.
    registry.registerLazy<DeviceProvider>(
        [r] { return std::make_shared<DeviceProviderImpl>(r->get<ServerPodProvider>()); });
    registry.registerLazy<domain::DeviceRepository>(
        [r] { return std::make_shared<DeviceRepositoryImpl>(r->get<DeviceProvider>()); });
    registry.registerFactory<domain::FetchMyDevicesUseCase>(
        [r] { return std::make_shared<domain::FetchMyDevicesUseCase>(r->get<domain::DeviceRepository>()); });
    registry.registerFactory<domain::FetchMySessionsUseCase>(
        [r] { return std::make_shared<domain::FetchMySessionsUseCase>(r->get<domain::DeviceRepository>()); });
    registry.registerFactory<domain::FetchUserSessionsUseCase>(
        [r] { return std::make_shared<domain::FetchUserSessionsUseCase>(r->get<domain::DeviceRepository>()); });
}

} // namespace corvane
