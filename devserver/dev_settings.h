#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace corvane::devserver {

struct DevOptions;

// The server's own settings, kept in "settings.json" of the data folder (owner-only permissions).
// A new data folder gets a random client secret and a random token-signing key, so no secret is
// built into any source; options given on the command line replace the stored values and are
// stored in turn, so `--print-client-config` on the same folder hands the client the same values.
struct DevSettings
{
    QString clientSecret;
    QString googleClientId;
    QByteArray signingKey;
    // Ed25519 private key (32-byte seed) that signs the test release of the update feed.
    QByteArray updateSigningKey;
    // Addresses inside these networks count as secure connections.
    QStringList secureNetworks;
    // A peer on the loopback interface is reported as this public address, so that a client on the
    // same machine sees a realistic status; empty reports the loopback address itself.
    QString loopbackSeenAs;

    static constexpr const char *fileName = "settings.json";
    static QString defaultGoogleClientId();

    // Throws std::runtime_error when the folder or the file cannot be used.
    static DevSettings loadOrCreate(const QString &dataDir, const DevOptions &options);
};

} // namespace corvane::devserver
