#pragma once

#include <QCoroTask>

#include <functional>

namespace corvane {

// What the streaming connection needs from the signed-in session. Each opening is addressed with
// the access token of that moment, so the session is checked (and renewed when due) first, as it
// is before a call; a key the server refuses is renewed once at once. A session that cannot be
// renewed ends the retries: retrying every few seconds with a dead key helps nobody.
struct StreamingSessionHooks
{
    // Before every opening; false (or UnauthorizedException) when the session cannot go on.
    std::function<QCoro::Task<bool>()> check;
    // After the server refused the key; false when the session cannot be renewed.
    std::function<QCoro::Task<bool>()> renew;
    // The session is over; called once, the handler has stopped trying.
    std::function<void()> lost;

    bool isSet() const { return bool(check) && bool(renew) && bool(lost); }
};

} // namespace corvane
