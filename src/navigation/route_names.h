#pragma once

// The names of every route. Screens navigate by route objects built from these names (see route.h);
// paths exist so that every screen has a stable address.
namespace corvane::routes {

inline constexpr const char *SplashRoute = "SplashRoute";
inline constexpr const char *SignInRoute = "SignInRoute";
inline constexpr const char *HomeRoute = "HomeRoute";
inline constexpr const char *GeneralRoute = "GeneralRoute";
inline constexpr const char *MyDevicesRouterWrapperRoute = "MyDevicesRouterWrapperRoute";
inline constexpr const char *MyDevicesRoute = "MyDevicesRoute";
inline constexpr const char *DeviceHistoryRoute = "DeviceHistoryRoute";
inline constexpr const char *EmployeesRouterWrapperRoute = "EmployeesRouterWrapperRoute";
inline constexpr const char *EmployeesRoute = "EmployeesRoute";
inline constexpr const char *UserDevicesHistoryRoute = "UserDevicesHistoryRoute";
inline constexpr const char *AppCalendarDatePickerRoute = "AppCalendarDatePickerRoute";

} // namespace corvane::routes
