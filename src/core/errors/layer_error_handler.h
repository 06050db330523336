#pragma once

namespace corvane {

class AppException;

// One error layer: it may act on an error (sign out, drop a role) and then raises it. It never
// returns normally.
class LayerErrorHandler
{
public:
    virtual ~LayerErrorHandler() = default;
    [[noreturn]] virtual void proceedError(const AppException &exception) = 0;
};

} // namespace corvane
