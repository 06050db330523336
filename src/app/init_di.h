#pragma once

#include <memory>

namespace corvane {

class AppScopes;
class Registry;

// Registrations of each application scope.
void pushPreAuthScope(Registry &registry);
void pushAuthScope(Registry &registry);

// Builds the two scopes, registers the scope manager in the base scope and pushes the pre-auth
// scope. Returns once the pre-auth registrations are made; async ones go on in the event loop.
std::shared_ptr<AppScopes> initDI(Registry &registry);

} // namespace corvane
