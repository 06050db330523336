#pragma once

#include <QString>

#include <optional>

namespace corvane {

// What the Google step yields: the account's access token (and its address when Google names it).
struct GoogleAccount
{
    QString accessToken;
    std::optional<QString> email;

    bool operator==(const GoogleAccount &) const = default;
};

} // namespace corvane
