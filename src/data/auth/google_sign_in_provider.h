#pragma once

#include "data/auth/google_account.h"

#include <QCoroTask>

#include <optional>

namespace corvane {

class GoogleSignInProvider
{
public:
    virtual ~GoogleSignInProvider() = default;

    virtual QCoro::Task<> initialise() = 0;
    // The Google account the user chose, or nothing when the answer named none. Other failures
    // (refused consent, no answer in time, a malformed answer) throw GoogleSignInError.
    virtual QCoro::Task<std::optional<GoogleAccount>> signIn() = 0;
    virtual QCoro::Task<> signOut() = 0;
};

} // namespace corvane
