#pragma once

namespace corvane::routes {

inline constexpr const char *SplashRoute = "SplashRoute";
inline constexpr const char *SignInRoute = "SignInRoute";
inline constexpr const char *HomeRoute = "HomeRoute";

} // namespace corvane::routes
