#pragma once

namespace corvane {

// The two zone changes, for layers that sit below the router: the sign-out use case and the error
// layer need them, and the router (above them) provides them.
class AuthZoneNavigator
{
public:
    virtual ~AuthZoneNavigator() = default;
    virtual void goToAuthZone() = 0;
    virtual void goToNonAuthZone() = 0;
};

} // namespace corvane
