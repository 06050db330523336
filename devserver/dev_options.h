#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::devserver {

// The command line of corvane-devserver.
struct DevOptions
{
    quint16 port = 8088;
    QString dataDir; // empty: a fresh temporary folder
    QString seed = QStringLiteral("demo");
    std::optional<qint64> accessLifetime;
    std::optional<qint64> refreshLifetime;
    std::optional<QString> clientSecret;
    std::optional<QString> googleClientId;
    bool printClientConfig = false;
    // The update feed offers a signed test release (off: every start would ask to update).
    bool publishTestRelease = false;
    // With publishTestRelease: an MSI offered as the Windows test release (signed when the server
    // starts), and whether every test-release download has one byte changed after signing.
    QString testReleaseMsi;
    bool tamperTestRelease = false;

    // Throws std::invalid_argument with a text for the user on a bad command line.
    static DevOptions parse(const QStringList &arguments);
};

} // namespace corvane::devserver
