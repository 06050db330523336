#pragma once

namespace corvane {

class Registry;

// Leaves the signed-in part when the session behind it has ended for good (its refresh token
// expired or was refused): the sign-in page, the "unauthorized" popup, and the auth scope dropped
// with its streaming connection. Nothing stored is cleared; the next start finds the same expired
// session and asks for a sign-in as well.
//
// The one place below the UI that raises this popup; it goes through the popup presenter of the
// registry.
class SessionExpiredExit
{
public:
    explicit SessionExpiredExit(Registry &registry)
        : m_registry(&registry)
    {
    }

    // Does nothing once the auth scope is gone (a sign-out got there first).
    void run() const;

private:
    Registry *m_registry;
};

} // namespace corvane
