/*
 * Drives the router with addresses, pushes, zone changes and dialogs, then checks the stacks, the
 * current path and the typed arguments that result. Tests of the route table ask it directly about
 * names, paths and matches. The others start from the state init() builds afresh for each test
 * function and each data row: a shown router with sign-in as its only root route. Functions ending
 * in _data fill the rows that the function of the same name fetches. One test works on a bare
 * navigator stack, to watch its slides without a router.
 */
#include "core/async/sync_await.h"
#include "core/localization/app_localization.h"
#include "features/feature_pages.h"
#include "navigation/app_router.h"
#include "navigation/dialog_overlay.h"
#include "navigation/navigator_stack.h"
#include "navigation/route_table.h"
#include "navigation/routes.h"
#include "navigation/tabs_router.h"
#include "support/plain_pages.h"
#include "ui_kit/controls/painted_button.h"
#include "ui_kit/dates/app_calender_date_picker_widget.h"

#include <QPointer>
#include <QTest>

#include <limits>

using namespace corvane;

namespace {

// Reduces a stack to its route names, root first. Arguments are left out; tests that care about
// them read argsAs() separately.
QStringList names(const std::vector<Route> &stack)
{
    QStringList out;
    for (const Route &r : stack)
        out.append(r.name);
    return out;
}

QString n(const char *name)
{
    return QString::fromLatin1(name);
}

// The application's routes with plain pages for the screens that need the registry's services:
// these tests are about paths and stacks, and build no services.
PageTable routesWithoutServices()
{
    // The real table comes first, so the other routes keep their own pages and the table stays
    // complete: the router refuses to be made when a page is missing.
    PageTable pages = featurePages();
    for (const RouteSpec *spec : {&routes::SignInRoute, &routes::GeneralRoute, &routes::HomeRoute})
        pages.insert(RouteTable::nameOf(*spec), test::plainPage);
    return pages;
}

} // namespace

class TestAppRouter : public QObject
{
    Q_OBJECT

private:
    // Null outside the span from init() to cleanup(), so router() may be called only inside a
    // test.
    std::unique_ptr<AppRouter> m_router;

    AppRouter &router() { return *m_router; }

private Q_SLOTS:
    void initTestCase() { AppLocalization::init(); }

    // Runs before each test function and each row of its data, so no stack or dialog carries over
    // from one row to the next.
    void init()
    {
        m_router = std::make_unique<AppRouter>(routesWithoutServices());
        QWidget *root = m_router->rootNavigator();
        root->resize(1300, 800);
        root->show();
        // The tests of refused navigation compare with this one-route stack to show that nothing
        // changed, so they depend on it being sign-in.
        m_router->replaceAll(Route::signIn());
    }

    void cleanup() { m_router.reset(); }

    // Expected address templates, with placeholders such as :id left unfilled. A wrapper and its
    // list page share one path, since the list page adds no segment of its own: "my devices" and
    // its wrapper both expect /home/my-devices.
    void fullPathOfEveryRoute_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("path");
        QTest::newRow("splash") << n(routes::SplashRoute.name) << "/";
        QTest::newRow("sign-in") << n(routes::SignInRoute.name) << "/sign-in";
        QTest::newRow("home") << n(routes::HomeRoute.name) << "/home";
        QTest::newRow("general") << n(routes::GeneralRoute.name) << "/home/general";
        QTest::newRow("my devices wrapper") << n(routes::MyDevicesRouterWrapperRoute.name) << "/home/my-devices";
        QTest::newRow("my devices") << n(routes::MyDevicesRoute.name) << "/home/my-devices";
        QTest::newRow("device history") << n(routes::DeviceHistoryRoute.name) << "/home/my-devices/device-history/:id";
        QTest::newRow("employees wrapper") << n(routes::EmployeesRouterWrapperRoute.name) << "/home/employees";
        QTest::newRow("employees") << n(routes::EmployeesRoute.name) << "/home/employees";
        QTest::newRow("employee history")
            << n(routes::UserDevicesHistoryRoute.name) << "/home/employees/employee-history/:id";
        QTest::newRow("date picker") << n(routes::AppCalendarDatePickerRoute.name) << "/app-calendar-date-picker-route";
    }

    void fullPathOfEveryRoute()
    {
        QFETCH(QString, route);
        QFETCH(QString, path);
        QCOMPARE(RouteTable::fullPathTemplate(route), path);
    }

    // The table is the one declaration of a route: each needs a page, a parent declared in it, and
    // arguments the router can rebuild when only its address is known.
    void everyRouteIsComplete_data()
    {
        QTest::addColumn<QString>("route");
        for (const RouteSpec *spec : routes::all)
            QTest::newRow(spec->name) << RouteTable::nameOf(*spec);
    }

    void everyRouteIsComplete()
    {
        QFETCH(QString, route);
        // The full application table, not the one with plain pages, which would hide a screen that
        // has no page. The copy is local, so removing an entry affects no other row.
        PageTable pages = featurePages();
        QVERIFY(pages.value(route));
        // A router missing that page is refused when made, not when the page is first asked for.
        pages.remove(route);
        QVERIFY_THROWS_EXCEPTION(RouteError, AppRouter{pages});
        // Root routes have a null parent and skip the check; for the others the two lookups must
        // agree, the parent listing the child that names it.
        const RouteSpec &spec = RouteTable::find(route);
        if (spec.parent)
            QVERIFY(RouteTable::childrenOf(RouteTable::parentOf(route)).contains(route));
        QVERIFY(RouteTable::fullPathTemplate(route).startsWith(u'/'));
        // Made without arguments, a route holds the first alternative of its argument variant, so
        // index 0 is what can be built from the spec alone.
        QCOMPARE(Route::to(spec).args.index(), std::size_t(0));
    }

    // An id travels through the address and back unchanged, however large; one past 64 bits is
    // refused rather than wrapped.
    void idsRoundTripThroughTheAddress_data()
    {
        QTest::addColumn<QString>("idText");
        QTest::addColumn<bool>("valid");
        QTest::newRow("zero") << "0" << true;
        // 2^32 + 5 is 4294967301; cut to 32 bits it would come back as 5.
        QTest::newRow("2^32 + 5") << QString::number((qint64(1) << 32) + 5) << true;
        QTest::newRow("largest 64-bit") << QString::number(std::numeric_limits<qint64>::max()) << true;
        // Parsed as 7, so the address built from the route ends in /7, not /007. The test
        // therefore compares routes after the round trip, not texts.
        QTest::newRow("leading zeros") << "007" << true;
        QTest::newRow("one past 64 bits") << "9223372036854775808" << false;
    }

    void idsRoundTripThroughTheAddress()
    {
        QFETCH(QString, idText);
        QFETCH(bool, valid);
        const QString path = QStringLiteral("/home/my-devices/device-history/") + idText;
        if (!valid) {
            QVERIFY_THROWS_EXCEPTION(RouteError, RouteTable::match(path));
            return;
        }
        // The page itself is the last route of the chain. leaf refers into chain, which has to
        // stay alive as long as leaf is used.
        const std::vector<Route> chain = RouteTable::match(path);
        const Route &leaf = chain.back();
        QVERIFY(leaf.argsAs<DeviceHistoryRouteArgs>());
        const qint64 id = leaf.argsAs<DeviceHistoryRouteArgs>()->deviceSessionId;
        QCOMPARE(id, idText.toLongLong());
        QCOMPARE(leaf, Route::deviceHistory(id));
        QCOMPARE(RouteTable::match(RouteTable::fullPath(leaf)).back(), leaf);
    }

    // A route handed the arguments of another is a caller's mistake the router refuses up front.
    void argumentsOfAnotherRouteAreRefused()
    {
        Route wrong = Route::deviceHistory(5);
        wrong.name = RouteTable::nameOf(routes::UserDevicesHistoryRoute);
        QVERIFY_THROWS_EXCEPTION(RouteError, router().push(wrong));
        QVERIFY_THROWS_EXCEPTION(RouteError,
                                 router().replaceAll(Route::to(routes::GeneralRoute, DeviceHistoryRouteArgs{1})));
        QCOMPARE(names(router().rootStack()), QStringList{n(routes::SignInRoute.name)});
    }

    void routeOrderAndArgumentsMakePaths()
    {
        QCOMPARE(
            names(std::vector<Route>{Route::splash(), Route::signIn(), Route::home(), Route::appCalendarDatePicker()}),
            (QStringList{n(routes::SplashRoute.name), n(routes::SignInRoute.name), n(routes::HomeRoute.name),
                         n(routes::AppCalendarDatePickerRoute.name)}));
        // Collects the routes without a parent in table order; the list comparison below is
        // sensitive to that order, not just to the members.
        QStringList roots;
        for (const RouteSpec *spec : routes::all) {
            if (!spec->parent)
                roots.append(RouteTable::nameOf(*spec));
        }
        QCOMPARE(roots, (QStringList{n(routes::SplashRoute.name), n(routes::SignInRoute.name),
                                     n(routes::HomeRoute.name), n(routes::AppCalendarDatePickerRoute.name)}));
        QCOMPARE(RouteTable::fullPath(Route::deviceHistory(42)), QStringLiteral("/home/my-devices/device-history/42"));
        QCOMPARE(RouteTable::fullPath(Route::userDevicesHistory(7)),
                 QStringLiteral("/home/employees/employee-history/7"));
        // The template has :id in it, and a route made from its name alone has no id to put there,
        // so building the address throws.
        QVERIFY_THROWS_EXCEPTION(RouteError, RouteTable::fullPath(Route::named(n(routes::DeviceHistoryRoute.name))));
    }

    // zone is the one route expected on the root stack and current the page finally shown. An
    // empty nested list and a deviceId of -1 mean that the row does not check that part.
    void navigationByPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("nested");
        QTest::addColumn<QString>("currentPath");
        QTest::addColumn<qint64>("deviceId");

        const QString home = n(routes::HomeRoute.name);
        const QString myDevices = n(routes::MyDevicesRoute.name);
        const QString employees = n(routes::EmployeesRoute.name);
        const QString history = n(routes::DeviceHistoryRoute.name);
        QTest::newRow("splash") << "/" << n(routes::SplashRoute.name) << n(routes::SplashRoute.name) << QStringList()
                                << "/" << qint64(-1);
        QTest::newRow("sign-in") << "/sign-in" << n(routes::SignInRoute.name) << n(routes::SignInRoute.name)
                                 << QStringList() << "/sign-in" << qint64(-1);
        QTest::newRow("home opens the first tab")
            << "/home" << home << n(routes::GeneralRoute.name) << QStringList() << "/home/general" << qint64(-1);
        QTest::newRow("general") << "/home/general" << home << n(routes::GeneralRoute.name) << QStringList()
                                 << "/home/general" << qint64(-1);
        QTest::newRow("my devices") << "/home/my-devices" << home << myDevices << QStringList{myDevices}
                                    << "/home/my-devices" << qint64(-1);
        // A tail the tab does not know falls back to the tab's list page, and the unknown part
        // disappears from the current path.
        QTest::newRow("my devices redirect") << "/home/my-devices/anything" << home << myDevices
                                             << QStringList{myDevices} << "/home/my-devices" << qint64(-1);
        QTest::newRow("device history by path")
            << "/home/my-devices/device-history/42" << home << history << QStringList{myDevices, history}
            << "/home/my-devices/device-history/42" << qint64(42);
        // Ids are 64-bit on the wire: one past 32 bits must reach that device, not a wrapped one.
        QTest::newRow("device history of an id past 32 bits")
            << "/home/my-devices/device-history/4294967301" << home << history << QStringList{myDevices, history}
            << "/home/my-devices/device-history/4294967301" << qint64(4294967301);
        QTest::newRow("employees") << "/home/employees" << home << employees << QStringList{employees}
                                   << "/home/employees" << qint64(-1);
        QTest::newRow("employees redirect") << "/home/employees/anything/deeper" << home << employees
                                            << QStringList{employees} << "/home/employees" << qint64(-1);
    }

    void navigationByPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, zone);
        QFETCH(QString, current);
        QFETCH(QStringList, nested);
        QFETCH(QString, currentPath);
        QFETCH(qint64, deviceId);

        router().navigateByPath(path);
        QCOMPARE(names(router().rootStack()), QStringList{zone});
        QVERIFY(router().currentRoute());
        QCOMPARE(router().currentRoute()->name, current);
        QCOMPARE(router().currentPath(), currentPath);
        // Nested stacks are looked up by the wrapper's name, which is the parent of the page on
        // top. Rows outside such a wrapper leave the list empty and skip this.
        if (!nested.isEmpty())
            QCOMPARE(names(router().nestedStack(RouteTable::parentOf(current))), nested);
        if (deviceId >= 0) {
            // The route is kept in a local because args points to data inside it; a pointer taken
            // from a temporary would not outlast the statement.
            const Route shown = *router().currentRoute();
            const auto *args = shown.argsAs<DeviceHistoryRouteArgs>();
            QVERIFY(args);
            QCOMPARE(args->deviceSessionId, deviceId);
        }
    }

    // The first row is a well-formed address, the very one fullPath() makes for user 7, yet it
    // cannot be navigated to. In the second, 4x2 must not be read as 4. An unknown name directly
    // under /home is refused, unlike an unknown tail below a tab, which redirects.
    void navigationByPathFails_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("employee history needs its arguments") << "/home/employees/employee-history/7";
        QTest::newRow("device id not an integer") << "/home/my-devices/device-history/4x2";
        QTest::newRow("unknown root path") << "/nowhere";
        QTest::newRow("unknown tab") << "/home/nowhere";
    }

    void navigationByPathFails()
    {
        QFETCH(QString, path);
        QVERIFY_THROWS_EXCEPTION(RouteError, router().navigateByPath(path));
        // Nothing changed.
        QCOMPARE(names(router().rootStack()), QStringList{n(routes::SignInRoute.name)});
    }

    void zonesReplaceTheWholeStack()
    {
        router().navigateByPath(QStringLiteral("/home/my-devices/device-history/3"));
        AuthNavigation::goToNonAuthZone(router());
        QCOMPARE(names(router().rootStack()), QStringList{n(routes::SignInRoute.name)});
        QVERIFY(!router().pop()); // no way back into the previous zone

        AuthNavigation::goToAuthZone(router());
        QCOMPARE(names(router().rootStack()), QStringList{n(routes::HomeRoute.name)});
        // A fresh shell: first tab, nested stacks start over, tabs are built when first shown.
        QCOMPARE(router().activeTabIndex(), 0);
        // The devices tab had a history page open before the change; in the new shell its stack
        // has no entry, not even the list page, as the tab has not been shown.
        QVERIFY(router().nestedStack(n(routes::MyDevicesRouterWrapperRoute.name)).empty());
        QVERIFY(router().tabsRouter()->page(0));
        QVERIFY(!router().tabsRouter()->page(1));
        QVERIFY(!router().tabsRouter()->page(2));
    }

    // An id of 2^31 or more opens that very device's or person's history.
    void idsPastThirtyTwoBitsSurviveNavigation_data()
    {
        QTest::addColumn<qint64>("id");
        // 2^31 is the first value a signed 32-bit integer cannot hold, and 2^32 + 7 would be cut
        // down to 7. Beyond 2^53 a double no longer holds each integer exactly. The shifts are in
        // parentheses because the outer << adds a value to the row.
        QTest::newRow("2^31") << (qint64(1) << 31);
        QTest::newRow("2^32 + 7") << (qint64(1) << 32) + 7;
        QTest::newRow("2^53") << (qint64(1) << 53);
    }

    void idsPastThirtyTwoBitsSurviveNavigation()
    {
        QFETCH(qint64, id);
        AuthNavigation::goToAuthZone(router());
        router().push(Route::deviceHistory(id));
        const Route deviceRoute = *router().currentRoute();
        const auto *device = deviceRoute.argsAs<DeviceHistoryRouteArgs>();
        QVERIFY(device);
        QCOMPARE(device->deviceSessionId, id);
        QCOMPARE(router().currentPath(), QStringLiteral("/home/my-devices/device-history/%1").arg(id));

        router().push(Route::userDevicesHistory(id));
        const Route userRoute = *router().currentRoute();
        const auto *user = userRoute.argsAs<UserDevicesHistoryRouteArgs>();
        QVERIFY(user);
        QCOMPARE(user->userId, id);
        QCOMPARE(router().currentPath(), QStringLiteral("/home/employees/employee-history/%1").arg(id));
    }

    void pushedRoutesLandOnTheirTabStack()
    {
        AuthNavigation::goToAuthZone(router());
        // Pushed from the general tab of a new shell: the router switches to tab 1 and puts the
        // list page under the history page, so that going back has somewhere to land.
        router().push(Route::deviceHistory(5));
        QCOMPARE(router().activeTabIndex(), 1);
        QCOMPARE(names(router().nestedStack(n(routes::MyDevicesRouterWrapperRoute.name))),
                 (QStringList{n(routes::MyDevicesRoute.name), n(routes::DeviceHistoryRoute.name)}));
        QVERIFY(router().pop());
        QCOMPARE(router().currentRoute()->name, n(routes::MyDevicesRoute.name));

        const QList<QDateTime> range{QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC),
                                     QDateTime(QDate(2026, 1, 31), QTime(0, 0), Qt::UTC)};
        // The dates travel in the arguments only; the address checked below holds just the id.
        router().push(Route::userDevicesHistory(9, range));
        QCOMPARE(router().activeTabIndex(), 2);
        const Route shown = *router().currentRoute();
        const auto *args = shown.argsAs<UserDevicesHistoryRouteArgs>();
        QVERIFY(args);
        QCOMPARE(args->userId, qint64(9));
        QCOMPARE(args->filterDates, std::optional<QList<QDateTime>>(range));
        QCOMPARE(router().currentPath(), QStringLiteral("/home/employees/employee-history/9"));

        QVERIFY_THROWS_EXCEPTION(RouteError, router().push(Route::named(n(routes::UserDevicesHistoryRoute.name))));

        // Switching tabs keeps each built page and resetting a stack leaves its root.
        QWidget *employeesTab = router().tabsRouter()->page(2);
        router().switchTab(0);
        router().switchTab(2);
        QCOMPARE(router().tabsRouter()->page(2), employeesTab);
        router().resetNestedStack(n(routes::EmployeesRouterWrapperRoute.name));
        QCOMPARE(names(router().nestedStack(n(routes::EmployeesRouterWrapperRoute.name))),
                 QStringList{n(routes::EmployeesRoute.name)});
    }

    void slidingPagesEndWithOnlyTheTopShown()
    {
        NavigatorStack stack;
        stack.resize(800, 600);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        auto *list = new QWidget;
        auto *first = new QWidget;
        QPointer<QWidget> second = new QWidget;
        // The last argument turns the slide off, so the list is in place at once as the root page.
        stack.push(Route::myDevices(), list, false);
        stack.push(Route::deviceHistory(1), first); // slides in over the list
        QVERIFY(list->isVisible());
        stack.push(Route::deviceHistory(2), second); // the first slide ends at once
        QVERIFY(!list->isVisible());
        stack.resize(810, 600); // a resize ends the running slide
        QVERIFY(!first->isVisible());
        QCOMPARE(second->geometry(), stack.rect());

        QVERIFY(stack.pop()); // the page below shows at once; the popped one slides out
        QVERIFY(first->isVisible());
        QCOMPARE(stack.topRoute(), std::optional<Route>(Route::deviceHistory(1)));
        // The resize ends the slide of the popped page, which is then due for deletion. Deferred
        // deletes are normally carried out by the event loop, and none runs here, so they are sent
        // by hand before the pointer is checked.
        stack.resize(800, 600);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!second);
        stack.popUntilRoot();
        QCOMPARE(stack.count(), 1);
        QVERIFY(list->isVisible());
        QVERIFY(!stack.pop());
    }

    void dialogResultIsAwaited()
    {
        // Dismissed by a press outside the page: no result.
        auto dismissed = router().showAppCalendarDatePicker({});
        // The dialog is already open when the call returns, so the test can press first and await
        // the result afterwards; awaiting first would leave no chance to press.
        DialogOverlay *overlay = router().openDialog();
        QVERIFY(overlay);
        QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(syncAwait(std::move(dismissed)), std::nullopt);

        // Confirmed: the page's dates come back.
        const QList<QDateTime> chosen{QDateTime(QDate(2026, 2, 1), QTime(0, 0)),
                                      QDateTime(QDate(2026, 2, 3), QTime(0, 0))};
        // The chosen dates go in as the picker's initial selection and come back on OK, so the
        // test needs no click on a day.
        auto confirmed = router().showAppCalendarDatePicker(AppCalendarDatePickerRouteArgs{chosen});
        QVERIFY(router().openDialog());
        auto *picker = router().openDialog()->findChild<ui::AppCalenderDatePickerWidget *>();
        QVERIFY(picker);
        QTest::mouseClick(picker->okButton(), Qt::LeftButton);
        QCOMPARE(syncAwait(std::move(confirmed)), std::optional<QList<QDateTime>>(chosen));

        // By its address the dialog opens over the current page; back closes it.
        router().navigateByPath(QStringLiteral("/app-calendar-date-picker-route"));
        QVERIFY(router().openDialog());
        QCOMPARE(router().openDialog()->route().name, n(routes::AppCalendarDatePickerRoute.name));
        // The dialog route has a root-level address but does not join the root stack: sign-in
        // stays alone there, and the pop() below closes the dialog rather than taking a route
        // away.
        QCOMPARE(names(router().rootStack()), QStringList{n(routes::SignInRoute.name)});
        QVERIFY(router().pop());
        QVERIFY(!router().openDialog());

        // A zone change closes an open dialog without a result.
        auto interrupted = router().showAppCalendarDatePicker({});
        AuthNavigation::goToAuthZone(router());
        QCOMPARE(syncAwait(std::move(interrupted)), std::nullopt);
        QVERIFY(!router().openDialog());
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a source file, not a
// header.
QTEST_MAIN(TestAppRouter)
#include "test_app_router.moc"
