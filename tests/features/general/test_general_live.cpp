// The General screen against the development server, signed in through the Google stand-in: what
// the screen, the in-app alert and the operating system's notification (over a private session
// bus) do while the server pushes this computer's status and the network comes and goes.

#include "core/async/sync_await.h"
#include "core/localization/app_localization.h"
#include "core/ui_requests/function_view_context.h"
#include "core/vpn/vpn_connection_manager.h"
#include "data/connection/connection_repository_impl.h"
#include "data/device_info/device_info_service.h"
#include "data/notifications/local_notification_repository_impl.h"
#include "data/streaming/server_pod_web_socket_provider.h"
#include "domain/connection/observe_connection_data_use_case.h"
#include "features/general/connection_data_row.h"
#include "features/general/connection_data_widget.h"
#include "features/general/connection_indicator.h"
#include "features/general/connection_status_widget.h"
#include "features/general/general_bloc.h"
#include "features/general/general_content.h"
#include "features/general/general_screen.h"
#include "navigation/app_router.h"
#include "navigation/routes.h"
#include "platform/device_identity.h"
#include "platform/linux/os_notification_linux.h"
#include "platform/network_interfaces.h"
#include "support/client_stack.h"
#include "support/fixed_identity.h"
#include "support/notification_listener.h"
#include "support/plain_pages.h"
#include "support/private_session_bus.h"
#include "support/reversible_protection.h"
#include "support/scripted_connectivity.h"
#include "ui_kit/popups/popup_notification_stack.h"
#include "ui_kit/popups/popup_notifications_widget.h"
#include "ui_kit/theme/app_colors.h"
#include "ui_kit/theme/app_theme.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace corvane;
using namespace corvane::test;
using namespace std::chrono_literals;

namespace {
// Given to the client as its device's serial number and then searched for among the server's
// accounts, which is how the test learns its device id.
constexpr const char *kSerial = "GENERAL-LIVE-SN";

// Reports one fixed interface, so the VPN manager's view of the network does not depend on the
// machine running the test.
class WiredOnly : public platform::NetworkInterfaces
{
public:
    std::vector<platform::NetworkInterfaceInfo> list() override
    {
        return {{QStringLiteral("eth0"), true, {{QStringLiteral("192.168.1.20"), false, false}}, QString()}};
    }
};
} // namespace

// The tests run in the order of their declaration and share one signed-in client, window and
// connection. Later ones build on what earlier ones left: the insecure address, the single popup
// and the single notification. Adding, moving or skipping a test changes those counts.
class TestGeneralLive : public QObject
{
    Q_OBJECT

    DevServerProcess m_server;
    QTemporaryDir m_dir;
    // One private bus carries both ends of the notification: the listener that receives it and the
    // client that sends it. The desktop's own bus is not involved.
    PrivateSessionBus m_bus;
    NotificationListener m_listener;
    std::unique_ptr<ClientStack> m_stack;
    ScriptedConnectivityManager m_network;
    // Stays 0 until the device has been found among the accounts. initTestCase stops if it is
    // still 0.
    qint64 m_deviceId = 0;

    std::shared_ptr<ServerPodWebSocketProvider> m_provider;
    std::shared_ptr<ConnectionRepositoryImpl> m_repository;
    std::shared_ptr<GeneralBloc> m_bloc;
    std::unique_ptr<AppRouter> m_router;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window through its parent, so it must not be used once the window has been reset.
    ui::PopupNotificationsWidget *m_layer = nullptr;

    // Looked up on each call, because the router builds the page. The result is null before that.
    GeneralScreen *screen() const { return m_window->findChild<GeneralScreen *>(); }
    // Null before the page exists, and also while the screen has no content yet. The two helpers
    // below then return an invalid colour or an empty text, so polling can begin early without a
    // crash.
    GeneralContent *content() const { return screen() ? screen()->content() : nullptr; }
    QColor ring() const { return content() ? content()->indicator()->ringColor() : QColor(); }
    QString statusLine() const { return content() ? content()->statusWidget()->text() : QString(); }
    int popups() const { return int(m_layer->stack().uuids().size()); }

    // Sets the status the server holds for this device. It needs m_deviceId, so it can only be
    // used after the sign-in and the search for the device.
    void push(const QString &ip, bool isSecure, const QJsonValue &location)
    {
        QJsonObject body{{"deviceId", m_deviceId}, {"ip", ip}, {"isSecure", isSecure}};
        body.insert(QStringLiteral("location"), location);
        m_server.control(QStringLiteral("status"), body);
    }
    static QJsonObject warsaw()
    {
        return QJsonObject{{"city", "Warsaw"}, {"country", "Poland"}, {"countryCode", "PL"}};
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppLocalization::init();
        ui::AppTheme::apply(*qApp);
        // Comes before anything else is built. QtTest still runs cleanupTestCase after a skip
        // here, so the pointers there are checked before use.
        if (!PrivateSessionBus::isAvailable())
            QSKIP("dbus-daemon is not installed");
        const QString address = m_bus.start();
        QVERIFY(!address.isEmpty());
        // The listener is in place before any client code can send a notification. It and the
        // client use separately named connections to the same bus.
        QVERIFY(m_listener.serveOn(QDBusConnection::connectToBus(address, QStringLiteral("notifications"))));

        QString error;
        QVERIFY2(m_server.start(&error), qPrintable(error));
        QVERIFY(m_dir.isValid());
        DeviceInfoService::setReaderFactory(
            FixedIdentity::factory({QString::fromLatin1(kSerial), QStringLiteral("uuid-general"),
                                    QStringLiteral("Model G"), QStringLiteral("PC-G")}));
        syncAwait(DeviceInfoService::init());
        m_stack = std::make_unique<ClientStack>(m_server, m_dir.filePath(QStringLiteral("prefs.ini")),
                                                QString::fromLatin1(DevServerProcess::employeeEmail),
                                                std::make_shared<ReversibleProtection>());
        syncAwait(m_stack->preferences->initialize());
        // Signed in the way a person does it: the browser, the account chooser, the token exchange.
        syncAwait(m_stack->auth->signIn());
        // The server is asked after the sign-in. The serial number links the device it lists to
        // this client, and its id is what push addresses.
        for (const QJsonValue &account : m_server.controlGet(QStringLiteral("accounts")).toArray()) {
            for (const QJsonValue &device : account[QStringLiteral("devices")].toArray()) {
                if (device[QStringLiteral("serialNumber")].toString() == QLatin1String(kSerial))
                    m_deviceId = device[QStringLiteral("id")].toInteger();
            }
        }
        QVERIFY(m_deviceId != 0);

        // The auth scope's part of the live path, over the signed-in client.
        m_provider = std::make_shared<ServerPodWebSocketProvider>(
            m_stack->client, m_network.manager, std::make_shared<VpnConnectionManager>(std::make_shared<WiredOnly>()),
            StreamingRetryTiming{60ms, 5});
        // Notifications take the real path over D-Bus, but on the private bus, where m_listener
        // records them.
        auto notifications = std::make_shared<LocalNotificationRepositoryImpl>(
            std::make_shared<FunctionViewContext>([] { return true; }),
            std::make_unique<platform::linux_impl::LinuxOsNotification>(
                QDBusConnection::connectToBus(address, QStringLiteral("client"))));
        syncAwait(notifications->init());
        // Combines the stream, the network state and the notifications. The container below sees
        // only this repository, through its use case.
        m_repository = std::make_shared<ConnectionRepositoryImpl>(m_provider, m_network.manager, notifications);

        PageTable pages;
        // The builder reads m_bloc when the page is built and not when it is registered. The
        // container is made further down, which works because replaceAll comes after it.
        pages.insert(QString::fromLatin1(routes::SplashRoute.name),
                     [this](const PageContext &) -> QWidget * { return new GeneralScreen(m_bloc); });
        m_router = std::make_unique<AppRouter>(test::withPlainPages(pages));
        m_window = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(m_window.get());
        column->setContentsMargins(0, 0, 0, 0);
        // The router's navigator is placed inside the popup layer although the router goes on
        // owning it. cleanupTestCase has to undo this.
        m_layer = new ui::PopupNotificationsWidget(m_router->rootNavigator(), m_window.get());
        column->addWidget(m_layer);
        // The first status the server knows is secure, so the first screen is calm.
        push(QStringLiteral("185.23.104.17"), true, warsaw());
        // The shell's container: its subscription is what opens the streaming connection.
        m_bloc = GeneralBloc::make(std::shared_ptr<AppRouter>(m_router.get(), [](AppRouter *) {}),
                                   std::make_shared<domain::ObserveConnectionDataUseCase>(m_repository));
        // Builds the page, so it must come after m_bloc has been set.
        m_router->replaceAll(QString::fromLatin1(routes::SplashRoute.name));
        m_window->resize(1300, 800);
        m_window->show();
    }

    void cleanupTestCase()
    {
        // The order matters: first the container ends its subscription, then the provider is
        // disposed of, and only then do the window and the router go. The container's router
        // handle has an empty deleter and does not keep the router alive.
        if (m_bloc)
            m_bloc->close();
        if (m_provider)
            m_provider->dispose();
        // A widget deletes its children. Without this step the window would delete the navigator
        // and the router would then delete it again.
        if (m_layer && m_layer->child())
            m_layer->child()->setParent(nullptr);
        m_window.reset();
        m_router.reset();
    }

    void secureStatusTurnsTheRingGreen()
    {
        // The wait covers connecting and the server's first push. What follows is read without
        // waiting, because it is shown from the same record.
        QTRY_COMPARE_WITH_TIMEOUT(ring(), ui::colors().successGreen, 15000);
        QCOMPARE(statusLine(), AppLocalization::translate(QStringLiteral("generalScreen.connectedToTheServer")));
        QVERIFY(content()->showsCard());
        QCOMPARE(content()->dataWidget()->ipRow()->valueText(), QStringLiteral("185.23.104.17"));
        QCOMPARE(content()->dataWidget()->locationRow()->valueText(), QStringLiteral("Warsaw, Poland"));
        // The country code arrives in capitals here, "PL", and a flag must still be found for it.
        QVERIFY(content()->dataWidget()->locationRow()->showsFlag());
        // A secure status raises neither the alert in the window nor a notification of the system.
        QCOMPARE(popups(), 0);
        QCOMPARE(m_listener.received.size(), 0);
    }

    void insecureStatusAlertsOnce()
    {
        // The location stays as it was. Only the address and the security change.
        push(QStringLiteral("95.104.8.33"), false, warsaw());
        QTRY_COMPARE_WITH_TIMEOUT(ring(), ui::colors().accentRed, 15000);
        QCOMPARE(content()->dataWidget()->ipRow()->valueText(), QStringLiteral("95.104.8.33"));
        // Needs no wait: the popup must be up by the time the ring has turned red.
        QCOMPARE(popups(), 1);
        // The notification travels over the bus to the listener, so it may arrive later than the
        // popup.
        QTRY_COMPARE_WITH_TIMEOUT(m_listener.received.size(), 1, 15000);
        QCOMPARE(m_listener.received.first().at(1),
                 AppLocalization::translate(QStringLiteral("notifications.notSecureConnection.title")));

        // The alert stays: well past the default lifetime it is still there.
        QTest::qWait(3500);
        QCOMPARE(popups(), 1);
    }

    void sameStatusAfterADropAlertsNeither()
    {
        // Closes the connection from the server's side, while the client's network stays up.
        m_server.control(QStringLiteral("sockets/close"));
        QTRY_COMPARE_WITH_TIMEOUT(
            statusLine(), AppLocalization::translate(QStringLiteral("generalScreen.connectingToTheServer")), 15000);
        // The card is hidden while connecting, which makes its return a sign of the reconnection.
        // The red ring would not do, since it is red while connecting too.
        QVERIFY(!content()->showsCard());
        // Reconnected, the server pushes the same insecure status again.
        QTRY_VERIFY_WITH_TIMEOUT(content()->showsCard() && ring() == ui::colors().accentRed, 15000);
        QCOMPARE(content()->dataWidget()->ipRow()->valueText(), QStringLiteral("95.104.8.33"));
        // Gives a wrong second alert time to appear before the counts are compared.
        QTest::qWait(300);
        QCOMPARE(popups(), 1);
        QCOMPARE(m_listener.received.size(), 1);
    }

    void networkGoneSwitchesTheStatusLineAtOnce()
    {
        // Reported by the platform, the loss shows before the connection has closed.
        m_network.set(platform::ConnectivityKind::none);
        // Compared without waiting: the line has to change within the call that reports the loss.
        QCOMPARE(statusLine(), AppLocalization::translate(QStringLiteral("generalScreen.internetConnectionNone")));
        QCOMPARE(ring(), ui::colors().accentRed);
        QCOMPARE(content()->indicator()->innerText(),
                 AppLocalization::translate(QStringLiteral("generalScreen.internedNotConnected")));

        // With the network back, the server's known status is shown again. It is still the same
        // insecure one, so the notification count stays at 1.
        m_network.set(platform::ConnectivityKind::ethernet);
        QTRY_COMPARE_WITH_TIMEOUT(content()->dataWidget()->ipRow()->valueText(), QStringLiteral("95.104.8.33"), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(content()->showsCard(), 15000);
        QCOMPARE(m_listener.received.size(), 1);
    }
};

QTEST_MAIN(TestGeneralLive)
#include "test_general_live.moc"
