/*
 * Gathers a snapshot of the running program and writes it out as a plain text report. write()
 * drives the steps: collect() fills a DiagnosticsInput from the registry, the journal, the network
 * interfaces and AppLog, render() lays it out section by section and redacts the whole text, and
 * QSaveFile puts the result on disk. The configuration, session protection, connectivity and
 * interface reads are guarded, so if one throws, its gap is worded in the report instead of
 * stopping it. A failure to write the file does reach the caller, as DiagnosticsError.
 */
#include "app/diagnostics/diagnostics_report_writer.h"

#include "core/connectivity/internet_connection_manager.h"
#include "core/logging/app_log.h"
#include "core/logging/log_redaction.h"
#include "core/package_info/package_info_manager.h"
#include "core/registry/registry.h"
#include "core/vpn/vpn_connection_manager.h"
#include "data/preferences/shared_preferences_provider.h"
#include "features/general/connection_data_view_mapper.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTextStream>

#include <deque>

namespace corvane {

namespace {

// The switch has no default, so a compiler that checks enum switches can point out a kind added
// later. The return after it covers a value outside the list.
QString connectivityName(ConnectivityKind kind)
{
    switch (kind) {
    case ConnectivityKind::none:
        return QStringLiteral("none");
    case ConnectivityKind::ethernet:
        return QStringLiteral("ethernet");
    case ConnectivityKind::wifi:
        return QStringLiteral("wifi");
    case ConnectivityKind::mobile:
        return QStringLiteral("mobile");
    case ConnectivityKind::vpn:
        return QStringLiteral("vpn");
    case ConnectivityKind::other:
        return QStringLiteral("other");
    }
    return QStringLiteral("unknown");
}

// Only the presence of the value reaches the report, which is enough to tell a missing setting
// from a filled one.
QString masked(const QString &secret)
{
    return secret.isEmpty() ? QStringLiteral("<not set>") : QStringLiteral("<set>");
}

QString orNone(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("<empty>") : text;
}

// UTC keeps times from different sources comparable: 12:00 at UTC+2 comes out as 10:00:00.000Z.
QString stamp(const QDateTime &at)
{
    return at.toUTC().toString(Qt::ISODateWithMs);
}

void configSection(QTextStream &out, const DiagnosticsInput &in)
{
    out << "\n== Configuration ==\n";
    // Names the first listed path that exists, so the order of configSearchPaths matters. The disk
    // is checked while rendering, so this line depends on the moment of the call as well as on the
    // input.
    QString found = QStringLiteral("none (built-in defaults)");
    for (const QString &path : in.configSearchPaths) {
        if (QFileInfo::exists(path)) {
            found = path;
            break;
        }
    }
    out << "File: " << found << "\n";
    out << "Looked for at: " << in.configSearchPaths.join(QStringLiteral(", ")) << "\n";
    // The paths above are printed even without a configuration, since they help to find out why it
    // is missing. The return keeps the empty optional from being dereferenced below.
    if (!in.config) {
        out << "Not readable (see the last errors)\n";
        return;
    }
    const AppConfig &c = *in.config;
    out << "serverPodUrl: " << orNone(c.serverPodUrl) << "\n"
        << "apiUrl: " << orNone(c.apiUrl) << "\n"
        << "keycloakUrl: " << orNone(c.keycloakUrl) << "\n"
        << "autoUpdateFeedUrl: " << orNone(c.autoUpdateFeedUrl) << "\n"
        << "googleAuthorizationEndpoint: " << orNone(c.googleAuthorizationEndpoint) << "\n"
        << "googleTokenEndpoint: " << orNone(c.googleTokenEndpoint) << "\n"
        << "googleClientId: " << orNone(c.googleClientId) << "\n"
        << "keycloakClientSecret: " << masked(c.keycloakClientSecret) << "\n"
        << "googleClientSecret: " << masked(c.googleClientSecret) << "\n"
        << "updatePublicKey: " << masked(c.updatePublicKey) << "\n";
}

void networkSections(QTextStream &out, const DiagnosticsInput &in)
{
    out << "\n== Connectivity ==\n";
    out << "Kind: " << (in.connectivity ? connectivityName(*in.connectivity) : QStringLiteral("unknown")) << "\n";

    out << "\n== VPN ==\n";
    // A failed listing leaves the interface list empty, which must not read as "no VPN". The error
    // text is what tells the two cases apart, so it is tested before the list is used.
    if (!in.interfacesError.isEmpty()) {
        out << "Detected: unknown (listing the interfaces failed: " << in.interfacesError << ")\n";
        return;
    }
    out << "Detected: " << (VpnConnectionManager::hasVpnInterface(in.interfaces) ? "yes" : "no") << "\n";
    out << "Interfaces:\n";
    for (const platform::NetworkInterfaceInfo &info : in.interfaces) {
        QStringList addresses;
        for (const platform::InterfaceAddress &a : info.addresses)
            addresses << a.address;
        out << "  " << info.name;
        if (!info.description.isEmpty())
            out << " [" << info.description << "]";
        out << (info.isUp ? " up" : " down");
        if (!addresses.isEmpty())
            out << " " << addresses.join(u',');
        // Passing a list of this one adapter applies the same rule as the summary line, so the
        // marks show which adapter led to the "yes".
        if (VpnConnectionManager::hasVpnInterface({info}))
            out << " VPN";
        out << "\n";
    }
}

void statusSections(QTextStream &out, const DiagnosticsInput &in)
{
    out << "\n== Streaming status changes (last " << StatusJournal::keptChanges << ") ==\n";
    if (in.statusChanges.empty())
        out << "none\n";
    for (const StatusJournal::Change &change : in.statusChanges)
        out << stamp(change.at) << " " << change.status << "\n";

    out << "\n== Last status shown ==\n";
    // Both levels are optional: there may be no state at all, or a state that has no connection
    // record yet.
    if (!in.lastShown || !in.lastShown->deviceConnectionData) {
        out << "none\n";
        return;
    }
    const domain::DeviceConnectionData &data = *in.lastShown->deviceConnectionData;
    out << "At: " << stamp(in.lastShownAt) << "\n";
    out << "Status: " << ConnectionDataViewMapper::statusDescription(data) << "\n";
    out << "Network: " << connectivityName(data.connectivity) << "\n";
    // The address and location may be absent while the status and network are known, so only these
    // lines are left out.
    if (data.connectionData) {
        const domain::ConnectionData &c = *data.connectionData;
        out << "Secure: " << (c.isSecure ? "yes" : "no") << "\n";
        // City and country are filled in separately: with only the country known, the location
        // reads "?, " followed by the country.
        out << "IP address: " << c.ip << "\n";
        out << "Location: " << c.location.city.value_or(QStringLiteral("?")) << ", "
            << c.location.country.value_or(QStringLiteral("?")) << "\n";
    }
    if (data.isServerException)
        out << "The server answered with an error\n";
}

} // namespace

// The journal is kept by reference and has to outlive the writer. An empty interfaces pointer is
// allowed and makes collect() use the platform's own listing.
DiagnosticsReportWriter::DiagnosticsReportWriter(const StatusJournal &journal,
                                                 std::shared_ptr<platform::NetworkInterfaces> interfaces)
    : m_journal(journal)
    , m_interfaces(std::move(interfaces))
{
}

// Reads the sources one after another, each fallible one in its own try block, so that a failure
// costs only its own field. The field then keeps its default, which render() words as unknown or
// not readable.
DiagnosticsInput DiagnosticsReportWriter::collect() const
{
    DiagnosticsInput in;
    in.app = PackageInfoManager::appInfo();
    in.releaseBuild = AppConfig::currentBuild() == AppConfigBuild::release;
    in.operatingSystem = QStringLiteral("%1 (%2 %3, %4); Qt %5")
                             .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
                                  QSysInfo::currentCpuArchitecture(), QString::fromLatin1(qVersion()));
    Registry &registry = Registry::instance();
    // isRegistered() covers a service that is not there, and the catch covers one that is
    // registered but throws when it is fetched or asked.
    try {
        if (registry.isRegistered<AppConfig>())
            in.config = *registry.get<AppConfig>();
    } catch (const std::exception &) {
        // Not readable: the report says so; the reason is among the last errors.
    }
    in.configSearchPaths = AppConfig::searchPaths();
    try {
        if (registry.isRegistered<SharedPreferencesProvider>())
            in.sessionProtection = registry.get<SharedPreferencesProvider>()->protectionInUse();
    } catch (const std::exception &) {
        // Not open yet: the report says "unknown".
    }
    try {
        if (registry.isRegistered<InternetConnectionManager>())
            in.connectivity = registry.get<InternetConnectionManager>()->currentKind();
    } catch (const std::exception &) {
    }
    try {
        // Creating the platform listing stays inside the try block too, so a failure there also
        // ends up in interfacesError.
        in.interfaces = m_interfaces ? m_interfaces->list() : platform::createNetworkInterfaces()->list();
    } catch (const std::exception &e) {
        in.interfacesError = QString::fromUtf8(e.what());
    }
    in.statusChanges = m_journal.changes();
    in.lastShown = m_journal.lastShown();
    in.lastShownAt = m_journal.lastShownAt();
    // Taken after the guarded reads, so problems they have logged by now can still appear in this
    // report.
    in.lastErrors = AppLog::recentProblems();
    in.logFolder = AppLog::folder();
    in.logTail = AppLog::tail(logTailLines);
    return in;
}

// Takes the time as a parameter instead of reading the clock, so a given input can be rendered for
// a chosen moment. The order of the calls below is the order of the sections in the file.
QString DiagnosticsReportWriter::render(const DiagnosticsInput &in, const QDateTime &now)
{
    QString text;
    QTextStream out(&text);
    out << in.app.appName << " diagnostics report\n";
    out << "Written: " << stamp(now) << "\n";

    out << "\n== Version ==\n";
    out << "Application: " << in.app.appName << " (" << in.app.packageName << ")\n";
    out << "Version: " << in.app.version << ", build " << in.app.buildNumber << "\n";
    out << "Build: " << (in.releaseBuild ? "release" : "development") << "\n";

    out << "\n== Operating system ==\n" << in.operatingSystem << "\n";
    out << "\n== Stored session protection ==\n"
        << (in.sessionProtection.isEmpty() ? QStringLiteral("unknown") : in.sessionProtection) << "\n";
    configSection(out, in);
    networkSections(out, in);
    statusSections(out, in);

    out << "\n== Last errors ==\n";
    if (in.lastErrors.isEmpty())
        out << "none\n";
    for (const QString &line : in.lastErrors)
        out << line << "\n";

    // The same constant limits what collect() asks AppLog for, so heading and content agree at 200
    // lines.
    out << "\n== Log (last " << logTailLines << " lines) ==\n";
    out << "Folder: " << (in.logFolder.isEmpty() ? QStringLiteral("no log file") : in.logFolder) << "\n";
    for (const QString &line : in.logTail)
        out << line << "\n";
    out.flush();
    // The same last line of defence as every log line: whatever slipped into an error text or a
    // log line is masked here too.
    return LogRedaction::redact(text);
}

// QSaveFile writes to a temporary file and replaces the target only in commit(). If an exception
// leaves this method earlier, an existing report at that path stays as it was.
void DiagnosticsReportWriter::write(const QString &path) const
{
    const QString text = render(collect(), QDateTime::currentDateTimeUtc());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw DiagnosticsError(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
    // The report quotes the log, which only the user may read; a report replacing an older one
    // must not inherit that one's looser mode either. The text goes in only after the mode is set.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw DiagnosticsError(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
    // The result is not tested here because QSaveFile remembers a write error, and commit() then
    // fails and leads to the throw below.
    file.write(text.toUtf8());
    if (!file.commit())
        throw DiagnosticsError(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
}

QString DiagnosticsReportWriter::suggestedPath(const QDateTime &now)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // The platform can name a desktop folder that does not exist, so the folder itself is checked
    // and not just the string.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    // The time is in UTC and down to the second: 14:05:09 gives a name ending in "-140509.txt". It
    // has no colons, which Windows does not allow in file names. Two calls within the same second
    // suggest the same name.
    const QString name =
        QStringLiteral("corvane-diagnostics-%1.txt").arg(now.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    return QDir(folder).filePath(name);
}

} // namespace corvane
