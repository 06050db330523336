// The signed-in window as assistive technology and the keyboard meet it: the window is a frame
// named by its title, and every Tab stop, all the way round, is a named control with a role;
// containers (the side bar's scroll area, pages, the window) take no focus.

#include "core/localization/app_localization.h"
#include "domain/device/device_repository.h"
#include "domain/device/fetch_my_devices_use_case.h"
#include "features/my_devices/my_devices_bloc.h"
#include "features/my_devices/my_devices_screen.h"
#include "support/home_window.h"
#include "ui_kit/theme/app_theme.h"

#include <QAccessible>
#include <QApplication>
#include <QTableView>
#include <QTest>

using namespace corvane;
using namespace corvane::test;

namespace {

// A session that stays valid and whose role starts as admin. Ending it or removing the admin role
// changes nothing, so the shell under test keeps one fixed state.
class AdminSession : public domain::SessionRepository
{
public:
    // Must start with a value, because userRole() dereferences the current one without checking.
    ValueStream<domain::UserRole> roles{domain::UserRole::admin};
    QCoro::Task<> startSession(domain::DeviceInfo, QString) override { co_return; }
    QCoro::Task<bool> isSessionValid() override { co_return true; }
    QCoro::Task<> endSession() override { co_return; }
    QCoro::Task<bool> renewSession() override { co_return true; }
    QCoro::Task<> removeAdminRole() override { co_return; }
    domain::UserRole userRole() const override { return *roles.value(); }
    ValueStream<domain::UserRole> userRoleStream() const override { return roles; }
};

// Supplies the devices page with two fixed rows, PC-1 and PC-2, so its table has content when Tab
// reaches it. Both session queries return an empty default page.
class TwoDevices : public domain::DeviceRepository
{
public:
    QCoro::Task<QList<domain::DeviceStatus>> fetchMyDevices() override
    {
        QList<domain::DeviceStatus> list;
        for (qint64 id : {1, 2}) {
            domain::DeviceStatus d;
            d.device.id = id;
            d.device.name = QStringLiteral("PC-%1").arg(id);
            list << d;
        }
        co_return list;
    }
    QCoro::Task<domain::PaginationModel<domain::DeviceSession>> fetchMySessions(domain::FetchMySessionsPayload) override
    {
        co_return {};
    }
    QCoro::Task<domain::PaginationModel<domain::UserSessionWithDevice>>
    fetchUserSessions(domain::FetchUserSessionsPayload) override
    {
        co_return {};
    }
};

// Builds the failure text for one widget: class name, accessible name and role number. A widget
// without an accessible interface gets an empty name and role -1.
QString describe(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return QStringLiteral("%1 \"%2\" (role %3)")
        .arg(QString::fromLatin1(w->metaObject()->className()), iface ? iface->text(QAccessible::Name) : QString())
        .arg(iface ? int(iface->role()) : -1);
}

} // namespace

class TestSignedInWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The window test below expects this same string as the window's accessible name.
        QApplication::setApplicationDisplayName(QStringLiteral("Corvane"));
        QVERIFY(AppLocalization::init());
        ui::AppTheme::apply(*qApp);
    }

    void windowIsAFrameNamedByItsTitle()
    {
        HomeWindow home(std::make_shared<AdminSession>());
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(home.window.get());
        QVERIFY(window);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Corvane"));
        // The window itself must not be a Tab stop; focus belongs to the controls inside it.
        QCOMPARE(home.window->focusPolicy(), Qt::NoFocus);
    }

    // Tab from the window's start all the way round, on each tab of the shell.
    void everyTabStopIsANamedControl_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("General") << 0;
        QTest::newRow("My devices") << 1;
    }
    void everyTabStopIsANamedControl()
    {
        QFETCH(int, tab);
        auto devices = std::make_shared<TwoDevices>();
        QHash<QString, PageBuilder> pages;
        // The lambda holds its own shared pointer to the repository, so the data stays alive for
        // as long as the page builder does.
        pages.insert(QString::fromLatin1(routes::MyDevicesRoute.name), [devices](const PageContext &) -> QWidget * {
            return new MyDevicesScreen(
                MyDevicesBloc::make(std::make_shared<domain::FetchMyDevicesUseCase>(devices), nullptr));
        });
        HomeWindow home(std::make_shared<AdminSession>(), pages);
        // Without an active window there is no focus widget, and the Tab walk would have nothing
        // to follow.
        QVERIFY(QTest::qWaitForWindowActive(home.window.get()));
        home.bloc->changeTab(tab);
        // The router may follow the request later, so this polls until the tab index matches.
        QTRY_COMPARE(home.router->activeTabIndex(), tab);
        QTest::qWait(400); // the tab host's cross-fade

        QList<QWidget *> stops;
        QStringList unnamed;
        // The walk ends at the first widget met twice, normally once the ring closes. The limit of
        // 60 keeps it finite should the focus go on reaching new widgets.
        for (int i = 0; i < 60; ++i) {
            // Sent where a real key goes: to the widget with the focus, which may keep Tab to itself.
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : home.window.get();
            QTest::keyClick(target, Qt::Key_Tab);
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            // A widget that keeps Tab to itself also lands here, since the focus has not moved.
            // The walk then stops early, and the minimum number of stops checked below can reveal
            // it.
            if (stops.contains(focused))
                break;
            stops << focused;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(focused);
            // Trimmed first, so a name made only of spaces counts as missing.
            const bool named = iface && !iface->text(QAccessible::Name).trimmed().isEmpty();
            // These roles describe containers or nothing at all; a stop with one of them would
            // tell a screen reader user nothing about what can be done there.
            const bool control = iface && iface->role() != QAccessible::Client && iface->role() != QAccessible::Pane &&
                                 iface->role() != QAccessible::Grouping && iface->role() != QAccessible::NoRole &&
                                 iface->role() != QAccessible::Window;
            // Collected instead of failing at once, so a single run reports every bad stop it met.
            if (!named || !control)
                unnamed << describe(focused);
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("; "))));
        // The header's menu, the side bar's entries and toggle, the footer at least.
        QVERIFY2(stops.size() >= 5, qPrintable(QString::number(stops.size())));
        // On the devices tab the walk must meet exactly one table view. None would mean the
        // keyboard cannot reach the device list.
        if (tab == 1) {
            QCOMPARE(std::count_if(stops.begin(), stops.end(),
                                   [](QWidget *w) { return qobject_cast<QTableView *>(w) != nullptr; }),
                     1);
        }
    }
};

// Creates the QApplication before any test runs, which the setup relies on when it applies the
// theme through qApp.
QTEST_MAIN(TestSignedInWindow)
#include "test_signed_in_window.moc"
