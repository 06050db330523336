#pragma once

namespace corvane::protocol {

// The seven modules of the server. Their registries are defined in modules.h, once every entity
// is known.
struct RootModule;
struct AuthorizationModule;
struct CommonModule;
struct CompanyModule;
struct DevicesModule;
struct EmployeeModule;
struct LocationModule;

} // namespace corvane::protocol
