#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace corvane {

// One item of an appcast feed with its enclosure.
struct AppcastItem
{
    QString title;
    QString version;        // sparkle:version
    QString displayVersion; // sparkle:shortVersionString, else the version
    std::optional<QUrl> releaseNotesLink;
    QUrl url;                     // enclosure url
    std::optional<qint64> length; // enclosure length in bytes
    QString edSignature;          // base64 of the 64-byte Ed25519 signature
    QString os;                   // sparkle:os; items without it are Windows items

    bool operator==(const AppcastItem &) const = default;
};

} // namespace corvane
