/*
 * Gives each known failure a type of its own and one translation key. Each class hands its key to
 * KeyedAppException, which leaves the message empty, so toString() yields the key, and which
 * supplies a throwSelf() that throws the subtype. The type matters as much as the key: the
 * signed-in error layer picks its reaction with dynamic_cast.
 */
#pragma once

#include "core/errors/app_exception.h"

// The subtypes of AppException. Each one only fixes its translation key, so they share a header:
// splitting fourteen one-line classes over fourteen files would hide the table they form.

namespace corvane {

// The details carry the platform error's own text when ErrorHandler maps one.
class AppPlatformException : public detail::KeyedAppException<AppPlatformException>
{
public:
    explicit AppPlatformException(std::optional<QString> details = std::nullopt)
        : KeyedAppException("errors.platformException", std::move(details))
    {
    }
};

class AppSocketException : public detail::KeyedAppException<AppSocketException>
{
public:
    AppSocketException()
        : KeyedAppException("errors.notAbleToConnectToServer")
    {
    }
};

// Stands for both a 502 answer and a call that ran out of time.
class BadGatewayException : public detail::KeyedAppException<BadGatewayException>
{
public:
    BadGatewayException()
        : KeyedAppException("errors.serverNotResponding")
    {
    }
};

// Comes from a plain status 500 or from a typed server error of the internal kind.
class InternalServerException : public detail::KeyedAppException<InternalServerException>
{
public:
    InternalServerException()
        : KeyedAppException("errors.internalError")
    {
    }
};

// While offline it replaces any thrown failure that is not already an AppException.
class NoInternetException : public detail::KeyedAppException<NoInternetException>
{
public:
    NoInternetException()
        : KeyedAppException("errors.noInternet")
    {
    }
};

// Covers 401 and 403 alike; PostLoginLayerErrorHandler starts the sign-out on it.
class UnauthorizedException : public detail::KeyedAppException<UnauthorizedException>
{
public:
    UnauthorizedException()
        : KeyedAppException("errors.unauthorized")
    {
    }
};

// Shares its key with the fallback in AppException::toString(), but can add the raw error text as
// details.
class UnknownAppException : public detail::KeyedAppException<UnknownAppException>
{
public:
    explicit UnknownAppException(std::optional<QString> details = std::nullopt)
        : KeyedAppException("errors.unknownException", std::move(details))
    {
    }
};

// PostLoginLayerErrorHandler reacts to this type by starting its role-removal action.
class UserNoPermissionsException : public detail::KeyedAppException<UserNoPermissionsException>
{
public:
    UserNoPermissionsException()
        : KeyedAppException("errors.userNoPermissions")
    {
    }
};

// Mapped from the server's typed error kind, not from a status: a bare 404 ends as
// UnknownAppException.
class UserNotFoundException : public detail::KeyedAppException<UserNotFoundException>
{
public:
    UserNotFoundException()
        : KeyedAppException("errors.userNotFound")
    {
    }
};

class DeviceSessionNotCreatedException : public detail::KeyedAppException<DeviceSessionNotCreatedException>
{
public:
    DeviceSessionNotCreatedException()
        : KeyedAppException("errors.deviceSessionNotCreated")
    {
    }
};

class DeviceSessionNotFoundException : public detail::KeyedAppException<DeviceSessionNotFoundException>
{
public:
    DeviceSessionNotFoundException()
        : KeyedAppException("errors.deviceSessionNotFound")
    {
    }
};

class GoogleUserEmptyException : public detail::KeyedAppException<GoogleUserEmptyException>
{
public:
    GoogleUserEmptyException()
        : KeyedAppException("errors.googleUserIsEmpty")
    {
    }
};

class UserDataSaveException : public detail::KeyedAppException<UserDataSaveException>
{
public:
    UserDataSaveException()
        : KeyedAppException("errors.failedToSaveUserData")
    {
    }
};

class SerialNumberExtractionException : public detail::KeyedAppException<SerialNumberExtractionException>
{
public:
    SerialNumberExtractionException()
        : KeyedAppException("errors.failedToGetSerialNumber")
    {
    }
};

} // namespace corvane
