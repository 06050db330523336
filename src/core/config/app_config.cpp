/*
 * Builds the deployment configuration from built-in defaults, JSON files and managed policy
 * values, and throws ConfigError when the result cannot be used. fromFlavor collects the sources
 * and fromSources chooses between them. File and policy input meet in fromObject, which lays the
 * given fields over the defaults. Each loading route ends in checkShapes, even when only defaults
 * are left, so a release build without any settings fails there on its first empty address.
 */
#include "core/config/app_config.h"

#include "platform/machine_policy.h"
#include "platform/system_config_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QUrl>

#include <algorithm>
#include <iterator>

Q_LOGGING_CATEGORY(lcConfig, "corvane.config")

namespace corvane {

namespace {

// Gives all configuration errors one form: source "x.json" and field "apiUrl" become:
// Configuration x.json, field "apiUrl": problem. An empty field drops that part. As it never
// returns, code after a call can rely on the tested condition.
[[noreturn]] void fail(const QString &source, const QString &field, const QString &problem)
{
    const QString where = field.isEmpty() ? source : QStringLiteral("%1, field \"%2\"").arg(source, field);
    throw ConfigError(QStringLiteral("Configuration %1: %2").arg(where, problem).toStdString());
}

// Accepts "localhost" in any letter case or a literal loopback IP address. Other names are not
// resolved: QHostAddress stays null for them, so they count as remote.
bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Throws at the first broken rule, otherwise returns the parsed URL so that the caller can test
// its path as well.
QUrl absoluteUrl(const QString &source, const QString &field, const QString &value)
{
    if (value.isEmpty())
        fail(source, field, QStringLiteral("is missing (this build has no built-in address)"));
    // StrictMode reports a malformed address; Qt's default mode would try to repair it.
    const QUrl url(value, QUrl::StrictMode);
    // The host needs its own test: "https:/path" has a scheme and so is not relative, yet it names
    // no host.
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        fail(source, field, QStringLiteral("\"%1\" is not an absolute URL").arg(value));
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        fail(source, field, QStringLiteral("\"%1\" must use http or https").arg(value));
    // Tokens and secrets travel to these addresses: in the clear only to this computer itself.
    if (scheme == QLatin1String("http") && !isLoopbackHost(url.host()))
        fail(source, field,
             QStringLiteral("\"%1\" must use https (http only for this computer's own addresses)").arg(value));
    return url;
}

// Checks the finished configuration, whatever mix of sources filled it. The feed address and the
// update key may be empty; the other addresses are required.
void checkShapes(const AppConfig &c, const QString &source)
{
    absoluteUrl(source, QStringLiteral("serverPodUrl"), c.serverPodUrl);

    // The final slash counts: "/api/v2" fails, while a longer path such as "/eu/api/v2/" passes.
    if (!absoluteUrl(source, QStringLiteral("apiUrl"), c.apiUrl).path().endsWith(QLatin1String("/api/v2/")))
        fail(source, QStringLiteral("apiUrl"), QStringLiteral("the path must end in \"/api/v2/\""));

    const QUrl keycloak = absoluteUrl(source, QStringLiteral("keycloakUrl"), c.keycloakUrl);
    if (!keycloak.path().isEmpty() || keycloak.hasQuery() || keycloak.hasFragment() || c.keycloakUrl.endsWith('/'))
        fail(source, QStringLiteral("keycloakUrl"),
             QStringLiteral("must be scheme and host only, without a path or a trailing \"/\""));

    if (!c.autoUpdateFeedUrl.isEmpty()) {
        absoluteUrl(source, QStringLiteral("autoUpdateFeedUrl"), c.autoUpdateFeedUrl);
        if (!c.autoUpdateFeedUrl.endsWith('/'))
            fail(source, QStringLiteral("autoUpdateFeedUrl"), QStringLiteral("must be empty or end in \"/\""));
    }
    absoluteUrl(source, QStringLiteral("googleAuthorizationEndpoint"), c.googleAuthorizationEndpoint);
    absoluteUrl(source, QStringLiteral("googleTokenEndpoint"), c.googleTokenEndpoint);
    if (!c.updatePublicKey.isEmpty()) {
        // 32 raw bytes take 44 base64 characters, padding included. Malformed text decodes to
        // nothing and fails the same size test.
        const QByteArray raw =
            QByteArray::fromBase64(c.updatePublicKey.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (raw.size() != 32)
            fail(source, QStringLiteral("updatePublicKey"),
                 QStringLiteral("must be the base64 text of a 32-byte Ed25519 public key"));
    }
}

// Ties a JSON key to the AppConfig member it fills, so that loading, the unknown-key check and
// fieldNames share one table.
struct Field
{
    const char *key;
    QString AppConfig::*field;
};
// A new setting needs a row here; without it the key is rejected as unknown and is not asked of
// the machine policy.
const Field kFields[] = {
    {"serverPodUrl", &AppConfig::serverPodUrl},
    {"apiUrl", &AppConfig::apiUrl},
    {"keycloakUrl", &AppConfig::keycloakUrl},
    {"autoUpdateFeedUrl", &AppConfig::autoUpdateFeedUrl},
    {"keycloakClientSecret", &AppConfig::keycloakClientSecret},
    {"googleClientId", &AppConfig::googleClientId},
    {"googleClientSecret", &AppConfig::googleClientSecret},
    {"googleAuthorizationEndpoint", &AppConfig::googleAuthorizationEndpoint},
    {"googleTokenEndpoint", &AppConfig::googleTokenEndpoint},
    {"updatePublicKey", &AppConfig::updatePublicKey},
};

// Empty input is a parse error too, so an empty file is refused and does not count as "all
// defaults".
QJsonObject parseObject(const QByteArray &json, const QString &source)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        fail(source, {},
             QStringLiteral("is not valid JSON (%1 at offset %2)").arg(error.errorString()).arg(error.offset));
    if (!doc.isObject())
        fail(source, {}, QStringLiteral("must hold a JSON object"));
    return doc.object();
}

} // namespace

AppConfigBuild AppConfig::currentBuild()
{
#ifdef CORVANE_RELEASE_BUILD
    return AppConfigBuild::release;
#else
    return AppConfigBuild::development;
#endif
}

AppConfig AppConfig::defaults(AppConfigBuild build)
{
    AppConfig c;
    // All fields stay empty in a release build, and checkShapes then rejects whichever required
    // address no source supplied.
    if (build == AppConfigBuild::release)
        return c;
    // The local development server (scripts/run.sh starts it on this port).
    c.serverPodUrl = QStringLiteral("http://127.0.0.1:8088/");
    c.apiUrl = QStringLiteral("http://127.0.0.1:8088/api/v2/");
    c.keycloakUrl = QStringLiteral("http://127.0.0.1:8088");
    c.autoUpdateFeedUrl = QStringLiteral("http://127.0.0.1:8088/updates/");
    c.googleAuthorizationEndpoint = QStringLiteral("http://127.0.0.1:8088/o/oauth2/v2/auth");
    c.googleTokenEndpoint = QStringLiteral("http://127.0.0.1:8088/token");
    return c;
}

QStringList AppConfig::searchPaths()
{
    const QString name = QString::fromLatin1(fileName);
    QStringList paths{QDir(QCoreApplication::applicationDirPath()).filePath(name)};
    // Neither the user's own configuration folder nor any machine-wide folder the user could have
    // written is asked: the addresses decide where the session's tokens go, and that is the
    // deployment's choice, not any program running as the user.
    const platform::SystemConfigFolders folders = platform::systemConfigFolders();
    // Refused folders never join the search; they only leave a log line, a warning when a
    // configuration file there is being passed over.
    for (const platform::RefusedConfigFolder &refused : folders.refused) {
        const QString ignored = QDir(refused.folder).filePath(name);
        if (QFileInfo::exists(ignored))
            qCWarning(lcConfig).noquote() << "configuration ignored:" << ignored << "-" << refused.reason;
        else
            qCInfo(lcConfig).noquote() << "configuration folder refused:" << refused.folder << "-" << refused.reason;
    }
    for (const QString &folder : folders.accepted)
        paths << QDir(folder).filePath(name);
    // The first occurrence is kept, so the search order survives.
    paths.removeDuplicates();
    return paths;
}

// Existence alone decides: the first file found is used even if it is broken, so its error
// surfaces and no later candidate hides it.
AppConfig AppConfig::fromFirstExisting(const QStringList &candidates, AppConfigBuild build)
{
    for (const QString &path : candidates) {
        if (QFileInfo::exists(path))
            return fromFile(path, build);
    }
    AppConfig c = defaults(build);
    // The label lists the searched paths, so an error about a missing address also shows where a
    // file was looked for.
    checkShapes(c, QStringLiteral("%1 (none found at %2)").arg(QString::fromLatin1(fileName), candidates.join(u", ")));
    return c;
}

AppConfig AppConfig::fromFlavor(const std::optional<QString> &)
{
    const QStringList paths = searchPaths();
    const platform::MachinePolicy policy = platform::machinePolicy(fieldNames());
    // Policy problems are logged, not thrown; the values the policy did deliver still go on to
    // fromSources.
    if (!policy.refusal.isEmpty())
        qCWarning(lcConfig).noquote() << "machine policy ignored:" << policy.source << "-" << policy.refusal;
    for (const QString &name : policy.wrongType)
        qCWarning(lcConfig).noquote() << "machine policy value ignored:" << policy.source << name
                                      << "- it must be a text (REG_SZ)";
    // Relies on searchPaths putting the executable's folder first: entry 0 is that file, the rest
    // are machine-wide.
    return fromSources(paths.value(0), paths.mid(1), policy.values, policy.source);
}

QStringList AppConfig::fieldNames()
{
    QStringList names;
    for (const Field &f : kFields)
        names << QString::fromLatin1(f.key);
    return names;
}

AppConfig AppConfig::fromSources(const QString &besideExecutable, const QStringList &machineWide,
                                 const PolicyValues &policy, const QString &policySource, AppConfigBuild build)
{
    // The deployment's own file beside the executable is the whole configuration when present.
    if (!besideExecutable.isEmpty() && QFileInfo::exists(besideExecutable))
        return fromFile(besideExecutable, build);
    // An empty value is no setting: an installer writes one for a property it was not given.
    PolicyValues given;
    // Text of spaces only is dropped as well; fromObject would trim it to nothing and so wipe out
    // the file's value.
    for (const auto &value : policy) {
        if (!value.second.trimmed().isEmpty())
            given << value;
    }
    // The path beside the executable is known to be absent here; it is passed on so that the error
    // text can list it.
    if (given.isEmpty())
        return fromFirstExisting(QStringList{besideExecutable} + machineWide, build);

    QJsonObject merged;
    QString file;
    // Only the first existing file is read, and files are not merged with each other. With none,
    // the policy values lie directly over the defaults.
    for (const QString &path : machineWide) {
        if (!QFileInfo::exists(path))
            continue;
        file = path;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            fail(path, {}, QStringLiteral("cannot be read: %1").arg(f.errorString()));
        merged = parseObject(f.readAll(), path);
        break;
    }
    QStringList names;
    for (const auto &value : given) {
        // insert replaces an existing key, so the policy wins: a file with apiUrl A and
        // serverPodUrl S under a policy apiUrl B gives B and S.
        merged.insert(value.first, value.second);
        names << value.first;
    }
    QString source = QStringLiteral("%1 (%2)").arg(policySource, names.join(u", "));
    if (!file.isEmpty())
        source += QStringLiteral(" over ") + file;
    return fromObject(merged, source, build);
}

AppConfig AppConfig::fromFile(const QString &path, AppConfigBuild build)
{
    QFile file(path);
    if (!file.exists()) {
        // Defaults must pass the same checks: the development ones do, the release ones throw at
        // the empty serverPodUrl.
        AppConfig c = defaults(build);
        checkShapes(c, path);
        return c;
    }
    if (!file.open(QIODevice::ReadOnly))
        fail(path, {}, QStringLiteral("cannot be read: %1").arg(file.errorString()));
    return fromJson(file.readAll(), path, build);
}

AppConfig AppConfig::fromJson(const QByteArray &json, const QString &source, AppConfigBuild build)
{
    return fromObject(parseObject(json, source), source, build);
}

AppConfig AppConfig::fromObject(const QJsonObject &o, const QString &source, AppConfigBuild build)
{
    AppConfig c = defaults(build);
    // The whole object is searched for unknown keys first, so a misspelt name is reported before
    // any value is examined.
    for (auto it = o.begin(); it != o.end(); ++it) {
        const bool known = std::any_of(std::begin(kFields), std::end(kFields),
                                       [&](const auto &f) { return it.key() == QLatin1String(f.key); });
        if (!known)
            fail(source, it.key(), QStringLiteral("is not a known setting"));
    }
    for (const auto &f : kFields) {
        const QString key = QString::fromLatin1(f.key);
        // An absent key keeps its default, but a present empty text replaces it:
        // "autoUpdateFeedUrl": "" clears the development feed address.
        if (!o.contains(key))
            continue;
        const QJsonValue v = o.value(key);
        if (!v.isString())
            fail(source, key, QStringLiteral("must be a text"));
        c.*(f.field) = v.toString().trimmed();
    }
    // Has to follow the merge, because a required address may come from the defaults or from the
    // object.
    checkShapes(c, source);
    return c;
}

} // namespace corvane
