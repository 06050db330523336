// The diagnostics report and the log file after a real signed-in session against the development
// server, with debug output on: the report holds every section, and neither it nor the log files
// hold any of the session's tokens or the configured client secret.

#include "app/diagnostics/diagnostics_report_writer.h"
#include "app/diagnostics/status_journal.h"
#include "core/async/sync_await.h"
#include "core/config/app_config.h"
#include "core/errors/app_exception.h"
#include "core/localization/app_localization.h"
#include "core/logging/app_log.h"
#include "core/logging/log_redaction.h"
#include "core/package_info/package_info_manager.h"
#include "core/registry/registry.h"
#include "core/vpn/vpn_connection_manager.h"
#include "data/connection/connection_repository_impl.h"
#include "data/device_info/device_info_service.h"
#include "data/notifications/local_notification_repository.h"
#include "data/preferences/shared_preferences_provider.h"
#include "data/streaming/server_pod_web_socket_provider.h"
#include "domain/connection/observe_connection_data_use_case.h"
#include "features/general/general_bloc.h"
#include "features/general/general_di.h"
#include "features/general/shell_status.h"
#include "support/client_stack.h"
#include "support/fixed_identity.h"
#include "support/reversible_protection.h"
#include "support/scripted_connectivity.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

using namespace corvane;
using namespace corvane::test;
using namespace std::chrono_literals;

namespace {
// The serial is used twice: FixedIdentity reports it as this device's serial, and
// aSignedInSessionRuns looks it up in the server's account list to learn the device id. Both must
// use the same value, or the lookup finds nothing and the status cannot be addressed.
constexpr const char *kSerial = "DIAGNOSTICS-SN";

// A fixed interface list used both by the VPN manager and by the report writer, so the report's
// interface lines can be compared word for word on whatever machine runs the test.
class WiredAndTunnel : public platform::NetworkInterfaces
{
public:
    std::vector<platform::NetworkInterfaceInfo> list() override
    {
        return {{QStringLiteral("eth0"), true, {{QStringLiteral("192.168.1.20"), false, false}}, QString()},
                {QStringLiteral("office"),
                 true,
                 {{QStringLiteral("10.8.0.2"), false, false}},
                 QStringLiteral("wireguard")}};
    }
};

// ConnectionRepositoryImpl needs somewhere to send notifications; this one drops them, so status
// changes in the run show nothing on the desktop.
class SilentNotifications : public LocalNotificationRepository
{
public:
    QCoro::Task<> init() override { co_return; }
    void showNotification(const AppLocalNotification &) override {}
};

// The filter that was active before everythingAtDebug. It is called first on each category and put
// back in cleanupTestCase.
QLoggingCategory::CategoryFilter s_previousFilter = nullptr;
// Every category of the client at debug level, whatever the test run's logging rules say.
void everythingAtDebug(QLoggingCategory *category)
{
    // installFilter() runs the new filter over the existing categories before it returns the old
    // one, so during that first pass the pointer is still null.
    if (s_previousFilter)
        s_previousFilter(category);
    // Eight is the length of "corvane." with its dot, so "corvane.errors" matches and Qt's own
    // categories keep what the previous filter decided. Running after that filter lets these
    // settings win over its rules.
    if (qstrncmp(category->categoryName(), "corvane.", 8) == 0) {
        category->setEnabled(QtDebugMsg, true);
        category->setEnabled(QtInfoMsg, true);
    }
}

// A file that cannot be opened reads as empty, and an empty text would pass a search for leaked
// secrets. The tests therefore also require some expected text in what they read.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Qt Test runs the slots in the order they are declared, and they share this object's state.
// initTestCase signs in and collects the secrets, aSignedInSessionRuns produces the status changes
// and the failed call, and the report and log tests then inspect the traces. Moving the session
// test below them would leave them without the entries they expect.
class TestDiagnosticsReport : public QObject
{
    Q_OBJECT

    DevServerProcess m_server;
    QTemporaryDir m_dir;
    std::unique_ptr<ClientStack> m_stack;
    ScriptedConnectivityManager m_network;
    // Null until aSignedInSessionRuns creates it, which is why the cleanup checks before disposing
    // of it.
    std::shared_ptr<ServerPodWebSocketProvider> m_provider;
    std::shared_ptr<GeneralBloc> m_bloc;
    std::unique_ptr<StatusJournal> m_journal;
    QStringList m_secrets; // every token of the session and the configured client secret

    // Used both to install the log and to list its files afterwards, so the two cannot drift
    // apart.
    QString logFolder() const { return m_dir.filePath(QStringLiteral("state/corvane")); }

    // Appends the two tokens of the session stored at this moment. A failing QVERIFY leaves only
    // this helper, not its caller; the count check at the end of initTestCase stops the run if a
    // pair is missing.
    void rememberTokens()
    {
        const auto session = syncAwait(m_stack->preferences->getSession());
        QVERIFY(session);
        m_secrets << session->accessToken << session->refreshToken;
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppLocalization::init();
        QVERIFY(m_dir.isValid());
        QString error;
        QVERIFY2(m_server.start(&error), qPrintable(error));
        s_previousFilter = QLoggingCategory::installFilter(everythingAtDebug);
        AppLog::install(logFolder());
        // The program registers the configured secrets with the log at start; so does this run.
        AppConfig config = AppConfig::defaults();
        // The development server supplies the secret, replacing the default, so the value searched
        // for later is the one this configuration really holds.
        config.keycloakClientSecret = m_server.clientSecret();
        // Done before sign-in, so the redaction already knows the secret when the first request
        // goes out.
        LogRedaction::addSecrets({config.keycloakClientSecret});
        Registry::instance().registerInstance<AppConfig>(std::make_shared<AppConfig>(config));
        Registry::instance().registerInstance<InternetConnectionManager>(m_network.manager);
        Registry::instance().registerInstance<ShellStatus>(std::make_shared<ShellStatus>());
        m_journal = std::make_unique<StatusJournal>();

        // The factory is set before init() so that the device information comes from the fixed
        // identity and not from the machine running the test.
        DeviceInfoService::setReaderFactory(
            FixedIdentity::factory({QString::fromLatin1(kSerial), QStringLiteral("uuid-diag"),
                                    QStringLiteral("Model D"), QStringLiteral("PC-D")}));
        syncAwait(DeviceInfoService::init());
        m_stack = std::make_unique<ClientStack>(m_server, m_dir.filePath(QStringLiteral("prefs.ini")),
                                                QString::fromLatin1(DevServerProcess::employeeEmail),
                                                std::make_shared<ReversibleProtection>());
        syncAwait(m_stack->preferences->initialize());
        Registry::instance().registerInstance<SharedPreferencesProvider>(m_stack->preferences);
        syncAwait(m_stack->auth->signIn());
        // Only the currently stored pair can be read, so the first one has to be saved before the
        // renewal replaces it.
        rememberTokens();
        // A renewal: a second pair of tokens travels and must stay out of the log too.
        QVERIFY(syncAwait(m_stack->session->renewSession()));
        rememberTokens();
        m_secrets << m_server.clientSecret();
        // Two tokens from sign-in, two from the renewal and one client secret make five.
        QCOMPARE(m_secrets.size(), 5);
    }

    // Qt Test calls this even when initTestCase or a test has failed, so the scope and the
    // provider may not exist yet.
    void cleanupTestCase()
    {
        // The signed-in scope going closes its container.
        if (Registry::instance().isRegistered<GeneralBloc>())
            Registry::instance().dropTopScope();
        if (m_provider)
            m_provider->dispose();
        m_journal.reset();
        Registry::instance().reset();
        AppLog::uninstall();
        QLoggingCategory::installFilter(s_previousFilter);
    }

    // The live path as the signed-in shell runs it: the streaming connection opens, the server
    // pushes a status, the connection drops and comes back, and one call fails.
    void aSignedInSessionRuns()
    {
        // Retry timing in milliseconds keeps the reconnection well within the 15-second waits
        // below.
        m_provider = std::make_shared<ServerPodWebSocketProvider>(
            m_stack->client, m_network.manager,
            std::make_shared<VpnConnectionManager>(std::make_shared<WiredAndTunnel>()), StreamingRetryTiming{60ms, 5});
        // The repository and the provider are the client's real ones; only the network state, the
        // interface list and the notifications are scripted.
        auto repository = std::make_shared<ConnectionRepositoryImpl>(m_provider, m_network.manager,
                                                                     std::make_shared<SilentNotifications>());
        m_bloc = GeneralBloc::make(nullptr, std::make_shared<domain::ObserveConnectionDataUseCase>(repository));
        Registry &registry = Registry::instance();
        registry.pushScope(QStringLiteral("authScope"),
                           [&] { GeneralDI::setup(registry, registry.get<ShellStatus>(), [this] { return m_bloc; }); });
        registry.get<GeneralBloc>();

        // Zero means the serial was not found; the check after the loops stops the test before a
        // status is sent to no device.
        qint64 deviceId = 0;
        for (const QJsonValue &account : m_server.controlGet(QStringLiteral("accounts")).toArray()) {
            for (const QJsonValue &device : account[QStringLiteral("devices")].toArray()) {
                if (device[QStringLiteral("serialNumber")].toString() == QLatin1String(kSerial))
                    deviceId = device[QStringLiteral("id")].toInteger();
            }
        }
        QVERIFY(deviceId != 0);
        // Gives an empty string both when there is no device data and when the device data carries
        // no connection, so a dropped connection can be awaited as an empty address.
        auto shown = [this] {
            const auto &state = m_bloc->state();
            return state.deviceConnectionData && state.deviceConnectionData->connectionData
                       ? state.deviceConnectionData->connectionData->ip
                       : QString();
        };
        m_server.control(
            QStringLiteral("status"),
            QJsonObject{{"deviceId", deviceId},
                        {"ip", "185.23.104.17"},
                        {"isSecure", true},
                        {"location", QJsonObject{{"city", "Warsaw"}, {"country", "Poland"}, {"countryCode", "PL"}}}});
        // This wait must come before the sockets are closed: the address starts out empty, so the
        // next wait would otherwise pass without any drop having been seen.
        QTRY_COMPARE_WITH_TIMEOUT(shown(), QStringLiteral("185.23.104.17"), 15000);
        m_server.control(QStringLiteral("sockets/close"));
        QTRY_VERIFY_WITH_TIMEOUT(shown().isEmpty(), 15000);
        // No new status is sent here, so the address can only return through the reopened
        // connection.
        QTRY_COMPARE_WITH_TIMEOUT(shown(), QStringLiteral("185.23.104.17"), 15000);

        // Makes the next employee.me call answer with status 500, which fetchUser() must turn into
        // an AppException.
        m_server.control(QStringLiteral("fail-next"),
                         QJsonObject{{"endpoint", "employee.me"}, {"status", 500}, {"body", "boom"}});
        QVERIFY_THROWS_EXCEPTION(AppException, syncAwait(m_stack->users->fetchUser()));
    }

    void reportHoldsEverySectionAndNoSecret()
    {
        const QString path = m_dir.filePath(QStringLiteral("report.txt"));
        DiagnosticsReportWriter(*m_journal, std::make_shared<WiredAndTunnel>()).write(path);
        const QString report = QString::fromUtf8(readAll(path));

        for (const char *section : {"== Version ==", "== Operating system ==", "== Configuration ==",
                                    "== Connectivity ==", "== VPN ==", "== Streaming status changes (last 50) ==",
                                    "== Last status shown ==", "== Last errors ==", "== Log (last 200 lines) =="})
            QVERIFY2(report.contains(QLatin1String(section)), section);
        QVERIFY(report.contains(QStringLiteral("Version: ") + PackageInfoManager::appInfo().version));
        // The report may say that a secret is configured, but not what it is.
        QVERIFY(report.contains(QStringLiteral("keycloakClientSecret: <set>")));
        // Which protection the stored session is under is never left for the user to guess.
        QVERIFY(report.contains(QStringLiteral("== Stored session protection ==\nreversible test protection\n")));
        QVERIFY(report.contains(QStringLiteral("Kind: ethernet")));
        QVERIFY(report.contains(QStringLiteral("Detected: yes")));
        QVERIFY(report.contains(QStringLiteral("  office [wireguard] up 10.8.0.2 VPN")));
        // The line break straight after the address proves that eth0 is not marked as VPN, unlike
        // the office line.
        QVERIFY(report.contains(QStringLiteral("  eth0 up 192.168.1.20\n")));
        // The drop and the reconnection, in order, with their times.
        const qsizetype connected = report.indexOf(QStringLiteral("Z connected\n"));
        QVERIFY(connected > 0);
        // indexOf() gives -1 when nothing is found, which is not greater than the first position,
        // so a missing entry fails as well as one that only comes earlier.
        QVERIFY(report.indexOf(QStringLiteral("Z connecting\n"), connected) > connected);
        // Starting one character further on keeps the search from finding the first "connected"
        // entry again.
        QVERIFY(report.indexOf(QStringLiteral("Z connected\n"), connected + 1) > connected);
        QVERIFY(report.contains(QStringLiteral("IP address: 185.23.104.17")));
        QVERIFY(report.contains(QStringLiteral("Location: Warsaw, Poland")));
        QVERIFY(report.contains(QStringLiteral("corvane.errors: errors.")));
        QVERIFY(report.contains(QStringLiteral(" debug corvane.")));

        for (const QString &secret : std::as_const(m_secrets))
            QVERIFY2(!report.contains(secret), "the report holds a token or the client secret");
    }

    // The report quotes the log, so only its owner may read it, whether it is new or replaces an
    // older report someone left readable.
    void reportIsOwnerOnly_data()
    {
        QTest::addColumn<bool>("replacesReadableFile");
        QTest::newRow("new file") << false;
        QTest::newRow("replaces a world-readable report") << true;
    }

    void reportIsOwnerOnly()
    {
        QFETCH(bool, replacesReadableFile);
        // The flag becomes 0 or 1 in the name, so each row works on its own file and the "new
        // file" row really starts without one.
        const QString path = m_dir.filePath(QStringLiteral("owner-only-%1.txt").arg(replacesReadableFile));
        if (replacesReadableFile) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old report\n");
            old.close();
            // Set explicitly because the process's umask could otherwise create the old file
            // already closed to others, and the row would prove nothing.
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadGroup | QFileDevice::ReadOther));
        }
        DiagnosticsReportWriter(*m_journal, std::make_shared<WiredAndTunnel>()).write(path);
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
        // Masking leaves only the group and other bits, none of which may remain. Had the old
        // file's mode survived, ReadGroup and ReadOther would be left and the comparison would
        // fail.
        QCOMPARE(QFile::permissions(path) & others, QFileDevice::Permissions());
        QVERIFY(QFile::permissions(path).testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(readAll(path).contains("== Version =="));
    }

    void logFilesHoldNoSecret()
    {
        const QStringList files = QDir(logFolder()).entryList(QDir::Files);
        // With no files, the searches for secrets would have nothing to look through.
        QVERIFY(!files.isEmpty());
        QByteArray all;
        for (const QString &name : files)
            all += readAll(QDir(logFolder()).filePath(name));
        // Debug output really was on: the requests and the streaming connection are in it.
        QVERIFY(all.contains(" debug corvane."));
        QVERIFY(all.contains("corvane.errors"));
        // Both spellings are searched because a value sent in a form or an address may be
        // percent-encoded: a "/" appears there as "%2F", and a search for the raw text would miss
        // it.
        for (const QString &secret : std::as_const(m_secrets)) {
            QVERIFY2(!all.contains(secret.toUtf8()), "a log file holds a token or the client secret");
            QVERIFY(!all.contains(QUrl::toPercentEncoding(secret)));
        }
    }

    // The journal keeps the latest fifty changes and only changes.
    void journalKeepsTheLatestFiftyChanges()
    {
        // A journal with its own empty stream, so the entries of the signed-in session do not mix
        // with the ones counted here.
        StatusJournal journal{ValueStream<std::optional<GeneralState>>(std::optional<GeneralState>{})};
        const QDateTime start = QDateTime::currentDateTimeUtc();
        domain::DeviceConnectionData data;
        // The status alternates on every step, so each of the 130 steps is a change. The last
        // index, 129, is odd and therefore "connected".
        for (int i = 0; i < 130; ++i) {
            data.serverConnectionStatus =
                i % 2 ? domain::ServerConnectionStatus::connected : domain::ServerConnectionStatus::waitingToRetry;
            journal.record(GeneralState{data}, start.addSecs(i));
            // If repeats were kept, there would be 260 entries and the latest fifty would begin at
            // second 105 instead of 80.
            journal.record(GeneralState{data}, start.addSecs(i)); // a tick of the same status
        }
        QCOMPARE(journal.changes().size(), size_t(StatusJournal::keptChanges));
        QCOMPARE(journal.changes().back().status, QStringLiteral("connected"));
        QCOMPARE(journal.changes().back().at, start.addSecs(129));
        // Fifty entries ending at second 129 begin at 129 - 50 + 1 = 80, so the oldest ones are
        // dropped first.
        QCOMPARE(journal.changes().front().at, start.addSecs(80));
    }
};

QTEST_MAIN(TestDiagnosticsReport)
#include "test_diagnostics_report.moc"
