#pragma once

#include "app/diagnostics/status_journal.h"
#include "core/config/app_config.h"
#include "core/connectivity/connectivity_kind.h"
#include "core/package_info/app_info.h"
#include "platform/network_interfaces.h"

#include <QDateTime>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace corvane {

// A report that could not be written; the text says where and why.
class DiagnosticsError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Everything a diagnostics report says, gathered at one moment.
struct DiagnosticsInput
{
    AppInfo app;
    bool releaseBuild = false;
    QString operatingSystem;
    std::optional<AppConfig> config; // none when the configuration could not be read
    QString sessionProtection;       // which protection the stored session is under
    QStringList configSearchPaths;
    std::optional<ConnectivityKind> connectivity;
    std::vector<platform::NetworkInterfaceInfo> interfaces;
    QString interfacesError; // why the listing failed, empty when it did not
    std::deque<StatusJournal::Change> statusChanges;
    std::optional<GeneralState> lastShown;
    QDateTime lastShownAt;
    QStringList lastErrors;
    QString logFolder;
    QStringList logTail;
};

// The text file a user sends to support: version and build, operating system, the configuration
// with its secrets masked, connectivity, VPN adapters, the streaming status changes, the last
// status shown, the last errors and the tail of the log. It holds no token, key or secret: the
// secrets are masked by name and the whole text passes LogRedaction as the log does.
class DiagnosticsReportWriter
{
public:
    static constexpr int logTailLines = 200;

    // Reads the running program: the registry's configuration and connectivity (when they are
    // registered), the computer's interfaces (or `interfaces`, for tests), the journal and AppLog.
    explicit DiagnosticsReportWriter(const StatusJournal &journal,
                                     std::shared_ptr<platform::NetworkInterfaces> interfaces = {});

    DiagnosticsInput collect() const;
    static QString render(const DiagnosticsInput &input, const QDateTime &now);

    // Collects, renders and writes the report to `path` in one step (the file appears whole or
    // not at all). Throws DiagnosticsError.
    void write(const QString &path) const;

    // "corvane-diagnostics-<UTC time>.txt" in the user's desktop folder, else the home folder.
    static QString suggestedPath(const QDateTime &now);

private:
    const StatusJournal &m_journal;
    std::shared_ptr<platform::NetworkInterfaces> m_interfaces;
};

} // namespace corvane
