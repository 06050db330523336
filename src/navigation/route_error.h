#pragma once

#include <stdexcept>

namespace corvane {

// A route that cannot be reached: an unknown name or path, missing arguments, a bad path parameter.
class RouteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace corvane
