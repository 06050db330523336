#pragma once

#include <QString>

#include <stdexcept>

namespace corvane {

// A failed Google step. Not an AppException: the sign-in screen shows its text as it is.
class GoogleSignInError : public std::runtime_error
{
public:
    explicit GoogleSignInError(const QString &text)
        : std::runtime_error(text.toStdString())
    {
    }
};

// An attempt ended because the user started a new one: nobody waits for its outcome any more.
class GoogleSignInCancelled : public GoogleSignInError
{
public:
    using GoogleSignInError::GoogleSignInError;
};

} // namespace corvane
