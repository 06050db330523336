#pragma once

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace corvane {

// A configuration file that cannot be used. The text names the file and the field.
class ConfigError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Which built-in addresses a build carries: a development build points at the local development
// server; a release build (what packaging builds, CMake option CORVANE_RELEASE_BUILD) has none, so
// its configuration file must name every address.
enum class AppConfigBuild { development, release };

// The fixed deployment configuration. It comes from the first "corvane-config.json" found beside the
// executable or in the machine-wide configuration folders (searchPaths()); fields the file leaves out keep
// the build-time defaults. Secrets have no default in the source:
// a deployment supplies them. A key the file holds that is no setting is an error (a misspelt
// address must not quietly fall back to a default), and an address other than this computer's
// own must use https.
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

    // The kind of this build.
    static AppConfigBuild currentBuild();
    static AppConfig defaults(AppConfigBuild build = currentBuild());
    // The one fixed configuration, from its sources (fromSources): the file beside the executable,
    // else the machine's managed settings (platform::machinePolicy; on Windows
    // HKLM\SOFTWARE\Policies\Corvane) field by field over the first machine-wide file. A refused
    // policy key is logged. The flavour is accepted and ignored. Throws ConfigError.
    static AppConfig fromFlavor(const std::optional<QString> &flavor = std::nullopt);
    // Name and text of managed settings, one per field.
    using PolicyValues = QList<QPair<QString, QString>>;
    // The fields' names, as the file and the managed settings spell them.
    static QStringList fieldNames();
    // `besideExecutable` as a whole when it exists; otherwise `policy` (from `policySource`) field
    // by field over the first existing of `machineWide`, and the defaults under both. An empty policy
    // value counts as not set. Errors name the policy source with its fields and the file. Throws
    // ConfigError.
    static AppConfig fromSources(const QString &besideExecutable, const QStringList &machineWide,
                                 const PolicyValues &policy, const QString &policySource,
                                 AppConfigBuild build = currentBuild());
    // Reads a configuration file; a missing file gives the defaults. Throws ConfigError.
    static AppConfig fromFile(const QString &path, AppConfigBuild build = currentBuild());
    // `source` names the file in error texts.
    static AppConfig fromJson(const QByteArray &json, const QString &source, AppConfigBuild build = currentBuild());
    static AppConfig fromObject(const QJsonObject &object, const QString &source,
                                AppConfigBuild build = currentBuild());
    // Where the configuration is looked for, first match wins: beside the executable, then
    // "corvane-config.json" in each machine-wide folder no program of the user could have written
    // (platform::systemConfigFolders: on Linux "<folder>/corvane" of $XDG_CONFIG_DIRS, by default
    // /etc/xdg, which is where a rollout writes it; on Windows %ProgramData%\Corvane). A refused
    // folder is logged.
    static QStringList searchPaths();
    // The first of `candidates` that exists; the defaults when none does. Throws ConfigError.
    static AppConfig fromFirstExisting(const QStringList &candidates, AppConfigBuild build = currentBuild());
};

} // namespace corvane
