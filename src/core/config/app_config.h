#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

namespace corvane {

// A configuration file that cannot be used. The text names the file and the field.
class ConfigError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The fixed deployment configuration. It comes from "corvane-config.json" beside the executable;
// fields the file leaves out keep the build-time defaults, which point at the local development
// server. Secrets have no default in the source: a deployment supplies them.
struct AppConfig
{
    QString serverPodUrl;
    QString apiUrl;
    QString keycloakUrl;
    QString autoUpdateFeedUrl;
    QString keycloakClientSecret;
    QString googleClientId;
    QString googleAuthorizationEndpoint;
    QString googleTokenEndpoint;
    QString googleClientSecret;
    // Ed25519 public key of the update feed, base64 of the 32 raw bytes.
    QString updatePublicKey;

    bool operator==(const AppConfig &) const = default;

    static constexpr const char *fileName = "corvane-config.json";

    static AppConfig defaults();
    // The one fixed configuration; the flavour is accepted and ignored. Throws ConfigError.
    static AppConfig fromFlavor(const std::optional<QString> &flavor = std::nullopt);
    // Reads a configuration file; a missing file gives the defaults. Throws ConfigError.
    static AppConfig fromFile(const QString &path);
    // `source` names the file in error texts.
    static AppConfig fromJson(const QByteArray &json, const QString &source);
    static QString defaultFilePath();
};

} // namespace corvane
