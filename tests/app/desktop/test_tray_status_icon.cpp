// The tray status icon as a tray host sees it: on a private X display and a private session bus
// with a StatusNotifierWatcher stand-in, the icon registers as a StatusNotifierItem, and its tooltip
// and icon follow the connection status; activating it brings the window back.

#include "app/desktop/tray_status_icon.h"
#include "core/localization/app_localization.h"
#include "core/registry/registry.h"
#include "domain/connection/connection_repository.h"
#include "domain/connection/observe_connection_data_use_case.h"
#include "features/general/general_bloc.h"
#include "features/general/general_di.h"
#include "features/general/shell_status.h"
#include "support/private_session_bus.h"
#include "ui_kit/theme/app_colors.h"
#include "ui_kit/theme/app_theme.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMutex>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTextDocumentFragment>
#include <QThread>

using namespace corvane;
using domain::ConnectionData;
using domain::DeviceConnectionData;
using domain::Location;
using domain::ServerConnectionStatus;

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");

// What a tray host needs to offer for Qt to register its icons over D-Bus: the watcher's name, a
// registered host, and the registration method. It runs on a thread of its own, because Qt asks it
// with blocking calls from the main thread.
class StatusNotifierWatcherStandIn : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredItems)

public:
    bool isHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList registeredItems() const
    {
        QMutexLocker lock(&m_mutex);
        return m_items;
    }
    // Each entry: the sender's unique name and what it registered (a service name or a path).
    QList<QPair<QString, QString>> registrations() const
    {
        QMutexLocker lock(&m_mutex);
        return m_registrations;
    }

public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString &service, const QDBusMessage &message)
    {
        QMutexLocker lock(&m_mutex);
        m_items << service;
        m_registrations.append({message.service(), service});
    }
    void RegisterStatusNotifierHost(const QString &) {}

private:
    mutable QMutex m_mutex;
    QStringList m_items;
    QList<QPair<QString, QString>> m_registrations;
};

// A private X server for the test: the xcb platform is the one that offers the D-Bus tray.
class PrivateDisplay
{
public:
    ~PrivateDisplay()
    {
        m_server.kill();
        m_server.waitForFinished();
    }

    QString start()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            return {};
        for (int n = 140; n < 240; ++n) {
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
            if (QFile::exists(socket) || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            const QString display = QStringLiteral(":%1").arg(n);
            m_server.start(QStringLiteral("Xvfb"),
                           {display, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1300x800x24"),
                            QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            if (!m_server.waitForStarted())
                return {};
            for (int i = 0; i < 100 && m_server.state() == QProcess::Running; ++i) {
                if (QFile::exists(socket))
                    return display;
                QThread::msleep(50);
            }
            m_server.kill();
            m_server.waitForFinished();
        }
        return {};
    }

private:
    QProcess m_server;
};

class ScriptedConnectionRepository : public domain::ConnectionRepository
{
public:
    ValueStream<domain::DeviceConnectionDataEvent> stream;
    ValueStream<domain::DeviceConnectionDataEvent> observeConnectionData() override { return stream; }
    void push(const DeviceConnectionData &data) { stream.add(domain::DeviceConnectionDataEvent{data, {}}); }
};

DeviceConnectionData connectedWith(bool isSecure)
{
    return DeviceConnectionData{
        ConnectivityKind::ethernet, ServerConnectionStatus::connected,
        ConnectionData{isSecure ? QStringLiteral("185.23.104.17") : QStringLiteral("95.104.8.33"),
                       Location{QStringLiteral("Warsaw"), QStringLiteral("Poland"), QStringLiteral("pl")}, isSecure},
        false, false};
}

QString s_display;
QString s_busAddress;

} // namespace

class TestTrayStatusIcon : public QObject
{
    Q_OBJECT

    QThread m_watcherThread;
    StatusNotifierWatcherStandIn *m_watcher = nullptr;
    std::unique_ptr<QDBusConnection> m_probe;

    // Reads a property of the tray item the way a tray host does, without blocking the UI
    // thread that answers it.
    QVariant itemProperty(const QString &service, const QString &name)
    {
        QDBusMessage get =
            QDBusMessage::createMethodCall(service, QStringLiteral("/StatusNotifierItem"),
                                           QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << kItemInterface << name;
        QDBusPendingCall call = m_probe->asyncCall(get);
        if (!QTest::qWaitFor([&] { return call.isFinished(); }, 10000) || call.isError())
            return {};
        return call.reply().arguments().value(0).value<QDBusVariant>().variant();
    }

    QString toolTipOf(const QString &service)
    {
        // (icon name, icon pixmaps, title, text)
        const QDBusArgument arg = itemProperty(service, QStringLiteral("ToolTip")).value<QDBusArgument>();
        QString iconName, title, text;
        arg.beginStructure();
        arg >> iconName;
        arg.beginArray();
        while (!arg.atEnd()) {
            int w = 0, h = 0;
            QByteArray bytes;
            arg.beginStructure();
            arg >> w >> h >> bytes;
            arg.endStructure();
        }
        arg.endArray();
        arg >> title >> text;
        arg.endStructure();
        return QStringList{title, text}.join(u'\n');
    }

    // The largest pixmap of the icon, with its pixels (ARGB, big-endian as on the wire).
    QImage iconOf(const QString &service)
    {
        const QDBusArgument arg = itemProperty(service, QStringLiteral("IconPixmap")).value<QDBusArgument>();
        QImage best;
        arg.beginArray();
        while (!arg.atEnd()) {
            int w = 0, h = 0;
            QByteArray bytes;
            arg.beginStructure();
            arg >> w >> h >> bytes;
            arg.endStructure();
            if (w <= best.width() || bytes.size() != w * h * 4)
                continue;
            QImage image(w, h, QImage::Format_ARGB32);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const auto *p = reinterpret_cast<const uchar *>(bytes.constData()) + (y * w + x) * 4;
                    image.setPixel(x, y, qRgba(p[1], p[2], p[3], p[0]));
                }
            }
            best = image;
        }
        arg.endArray();
        return best;
    }

    static QColor dotOf(const QImage &icon)
    {
        // The dot's centre: three quarters across and down.
        return icon.isNull() ? QColor() : icon.pixelColor(icon.width() * 3 / 4, icon.height() * 3 / 4);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (s_display.isEmpty() || s_busAddress.isEmpty())
            QSKIP("needs Xvfb and dbus-daemon");
        AppLocalization::init();
        ui::AppTheme::apply(*qApp);
        // The run-long status the program registers at start.
        Registry::instance().registerInstance<ShellStatus>(std::make_shared<ShellStatus>());

        m_watcher = new StatusNotifierWatcherStandIn;
        m_watcher->moveToThread(&m_watcherThread);
        connect(&m_watcherThread, &QThread::finished, m_watcher, &QObject::deleteLater);
        m_watcherThread.start();
        QDBusConnection watcherBus = QDBusConnection::connectToBus(s_busAddress, QStringLiteral("watcher"));
        QVERIFY(watcherBus.isConnected());
        QVERIFY(watcherBus.registerObject(QStringLiteral("/StatusNotifierWatcher"), m_watcher,
                                          QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
        QVERIFY(watcherBus.registerService(kWatcherService));
        m_probe =
            std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(s_busAddress, QStringLiteral("probe")));
        QVERIFY(m_probe->isConnected());
    }

    void cleanupTestCase()
    {
        Registry::instance().reset();
        m_watcherThread.quit();
        m_watcherThread.wait();
    }

    void followsTheStatus()
    {
        QWidget window;
        window.resize(400, 300);
        auto repository = std::make_shared<ScriptedConnectionRepository>();
        auto bloc = GeneralBloc::make(nullptr, std::make_shared<domain::ObserveConnectionDataUseCase>(repository));
        Registry &registry = Registry::instance();
        registry.pushScope(QStringLiteral("authScope"),
                           [&] { GeneralDI::setup(registry, registry.get<ShellStatus>(), [bloc] { return bloc; }); });
        registry.get<GeneralBloc>();
        repository->push(connectedWith(true));

        TrayStatusIcon tray(&window);
        QVERIFY(tray.trayIcon()->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(m_watcher->registrations().size(), 1, 10000);
        const QString item = m_watcher->registrations().first().second;
        // A service name or the item connection's own unique name, as the host is told.
        QVERIFY(!item.isEmpty());

        QTRY_VERIFY_WITH_TIMEOUT(toolTipOf(item).contains(QLatin1String("Connected to the server, secure")), 10000);
        QString tip = toolTipOf(item);
        QVERIFY2(tip.contains(QLatin1String("185.23.104.17")) && tip.contains(QLatin1String("Warsaw, Poland")),
                 qPrintable(tip));
        QCOMPARE(dotOf(iconOf(item)), ui::colors().successGreen);

        repository->push(connectedWith(false));
        QTRY_VERIFY_WITH_TIMEOUT(toolTipOf(item).contains(QLatin1String("Connected to the server, not secure")), 10000);
        QVERIFY(toolTipOf(item).contains(QLatin1String("95.104.8.33")));
        QTRY_COMPARE_WITH_TIMEOUT(dotOf(iconOf(item)), ui::colors().accentRed, 10000);

        // The server's place is text, never markup, whichever way the host reads the tooltip.
        const QString city = QStringLiteral("<b>Warsaw</b> &amp; <img src=x>");
        repository->push(
            DeviceConnectionData{ConnectivityKind::ethernet, ServerConnectionStatus::connected,
                                 ConnectionData{QStringLiteral("95.104.8.33"),
                                                Location{city, QStringLiteral("Poland"), QStringLiteral("pl")}, false},
                                 false, false});
        QTRY_VERIFY_WITH_TIMEOUT(toolTipOf(item).contains(QLatin1String("Warsaw")), 10000);
        tip = toolTipOf(item);
        const QString read = QTextDocumentFragment::fromHtml(tip).toPlainText();
        QVERIFY2(read.contains(city + QStringLiteral(", Poland")), qPrintable(tip));

        repository->push(DeviceConnectionData{ConnectivityKind::ethernet, ServerConnectionStatus::connected,
                                              std::nullopt, false, false});
        QTRY_COMPARE_WITH_TIMEOUT(dotOf(iconOf(item)), ui::colors().stateGrey, 10000);

        // Signed out: the plain icon and no status.
        const QImage signedIn = iconOf(item);
        registry.dropTopScope();
        QTRY_VERIFY_WITH_TIMEOUT(
            toolTipOf(item).contains(AppLocalization::translate(QStringLiteral("tray.notSignedIn"))), 10000);
        QVERIFY(!toolTipOf(item).contains(QLatin1String("Connected")));
        QTRY_VERIFY_WITH_TIMEOUT(iconOf(item) != signedIn, 10000);
        QVERIFY(!tray.look().dot);
        // The journal behind the diagnostics report saw the same run.
        QCOMPARE(tray.journal().changes().back().status, QStringLiteral("signedOut"));
        QVERIFY(tray.journal().lastShown().has_value());
        QVERIFY(dotOf(iconOf(item)) != ui::colors().successGreen && dotOf(iconOf(item)) != ui::colors().stateGrey);
    }

    // The four looks side by side at two sizes, for people to look at.
    void iconsForReview()
    {
        const std::optional<QColor> dots[] = {std::nullopt, ui::colors().successGreen, ui::colors().accentRed,
                                              ui::colors().stateGrey};
        QImage strip(4 * 72, 72 + 28, QImage::Format_ARGB32);
        strip.fill(Qt::lightGray);
        QPainter p(&strip);
        for (int i = 0; i < 4; ++i) {
            p.drawPixmap(i * 72 + 4, 4, TrayStatusIcon::iconFor(dots[i]).pixmap(64));
            p.drawPixmap(i * 72 + 4, 72, TrayStatusIcon::iconFor(dots[i]).pixmap(22));
        }
        p.end();
        const QString dir = qEnvironmentVariable("CORVANE_SCREENSHOT_DIR", QStringLiteral(CORVANE_SCREENSHOT_DIR));
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(strip.save(QDir(dir).filePath(QStringLiteral("tray-icons.png"))));
    }

    void bringsTheWindowBack()
    {
        QWidget window;
        window.resize(400, 300);
        TrayStatusIcon tray(&window);
        QMenu *menu = tray.trayIcon()->contextMenu();
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions().first()->text(), AppLocalization::translate(QStringLiteral("tray.open")));
        QCOMPARE(menu->actions().last()->text(), AppLocalization::translate(QStringLiteral("tray.saveDiagnostics")));

        QVERIFY(!window.isVisible());
        menu->actions().first()->trigger();
        QVERIFY(window.isVisible());

        // A click in the tray, as the host reports it.
        window.hide();
        QTRY_VERIFY_WITH_TIMEOUT(m_watcher->registrations().size() >= 2, 10000);
        const QString item = m_watcher->registrations().last().second;
        QDBusMessage activate = QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"),
                                                               kItemInterface, QStringLiteral("Activate"));
        activate << 10 << 10;
        m_probe->asyncCall(activate);
        QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), 10000);
    }
};

int main(int argc, char *argv[])
{
    // The display and the bus come first: Qt picks its tray when the application starts and asks
    // the session bus for a watcher when the first tray icon is made.
    PrivateDisplay display;
    corvane::test::PrivateSessionBus bus;
    s_display = display.start();
    if (corvane::test::PrivateSessionBus::isAvailable())
        s_busAddress = bus.start();
    if (!s_display.isEmpty() && !s_busAddress.isEmpty()) {
        qputenv("DISPLAY", s_display.toLocal8Bit());
        qputenv("DBUS_SESSION_BUS_ADDRESS", s_busAddress.toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("QT_QPA_PLATFORMTHEME", "generic");
        qunsetenv("XDG_CURRENT_DESKTOP");
    }
    QApplication app(argc, argv);
    TestTrayStatusIcon test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_tray_status_icon.moc"
