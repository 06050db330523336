#pragma once

#include "domain/connection/location.h"

#include <QString>

namespace corvane::domain {

// How the server sees this computer's connection.
struct ConnectionData
{
    QString ip;        // the public address the server sees
    Location location; // empty when unknown
    bool isSecure = false;

    bool operator==(const ConnectionData &) const = default;
};

} // namespace corvane::domain
