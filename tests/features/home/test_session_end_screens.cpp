// The signed-in window against the development server when the session ends under an open menu,
// and when the server claims a page count no company has: the sign-in page shows with nothing of
// the old page over it, a press where the old entries were reaches nothing, and a list of 2^31 - 1
// pages is shown without the window stopping to answer.
#include "support/client_stack.h"
#include "support/screen_host.h"

#include "core/async/sync_await.h"
#include "core/localization/app_localization.h"
#include "core/registry/app_scopes.h"
#include "core/registry/registry.h"
#include "core/ui_requests/auth_zone_navigator.h"
#include "core/ui_requests/popup_presenter.h"
#include "data/device_info/device_info_service.h"
#include "data/di/employee_di.h"
#include "data/streaming/server_pod_web_socket_provider.h"
#include "data/streaming/session_expired_exit.h"
#include "domain/employee/fetch_employee_statuses_filters_use_case.h"
#include "domain/employee/fetch_employees_use_case.h"
#include "features/employees/employees_bloc.h"
#include "features/employees/employees_screen.h"
#include "features/employees/filters_widget.h"
#include "features/paged_list/paged_list_form.h"
#include "protocol/streaming_status.h"
#include "support/fixed_identity.h"
#include "support/reversible_protection.h"
#include "ui_kit/controls/app_check_box.h"
#include "ui_kit/filters/filter_dropdown_wrapper.h"
#include "ui_kit/filters/filter_input_field.h"
#include "ui_kit/filters/filter_options_dropdown.h"
#include "ui_kit/header/app_header.h"
#include "ui_kit/header/menu_widget.h"
#include "ui_kit/header/menu_wrapper.h"
#include "ui_kit/pagination/pagination_widget.h"
#include "ui_kit/side_bar/app_side_bar.h"
#include "ui_kit/side_bar/side_bar_controller.h"
#include "ui_kit/side_bar/side_bar_list_item.h"
#include "ui_kit/theme/app_theme.h"

#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace corvane;
using namespace corvane::test;
using namespace std::chrono_literals;

namespace {

// Turns zone requests into route changes on the window's own router. It keeps a plain pointer, so
// the router has to outlive every request made through it.
class RouterNavigator : public AuthZoneNavigator
{
public:
    explicit RouterNavigator(AppRouter &router)
        : m_router(&router)
    {
    }
    void goToAuthZone() override { AuthNavigation::goToAuthZone(*m_router); }
    void goToNonAuthZone() override { AuthNavigation::goToNonAuthZone(*m_router); }

private:
    AppRouter *m_router;
};

// Swallows popups, so a notification raised while the session ends cannot put anything of its own
// over the window.
class QuietPopups : public PopupPresenter
{
public:
    void showPopup(const PopupNotification &) override {}
};

// The administrator signed in, as the app wires it: the home shell with its side bar and the
// header's user menu, the real Employees screen, the streaming connection whose lost session
// leaves for the sign-in page.
struct SignedInWindow
{
    // Declared first and therefore destroyed last, after the stack whose preferences file lives in
    // this directory.
    QTemporaryDir dir;
    std::unique_ptr<ClientStack> stack;
    Registry registry;
    std::shared_ptr<AppScopes> scopes;
    std::unique_ptr<ScreenHost> host;
    std::shared_ptr<ServerPodWebSocketProvider> provider;
    Subscription entities;
    // Counts runs of the header menu's action; any value above 0 after the session ended means a
    // press reached the old menu.
    int menuTaps = 0;

    // The order matters: sign-in finishes before any page exists, the host must exist before the
    // navigator can take its router, and the streaming hooks are set before the subscription at
    // the end.
    explicit SignedInWindow(DevServerProcess &server)
    {
        stack = std::make_unique<ClientStack>(server, dir.filePath(QStringLiteral("prefs.ini")),
                                              QString::fromLatin1(DevServerProcess::adminEmail),
                                              std::make_shared<ReversibleProtection>());
        // syncAwait blocks until the task is done, so preferences are ready before sign-in starts
        // and the session exists before the window is built.
        syncAwait(stack->preferences->initialize());
        syncAwait(stack->auth->signIn());
        registry.registerInstance<ServerPodProvider>(stack->serverPod);
        EmployeeDI::setup(registry);
        registry.registerInstance<PopupPresenter>(std::make_shared<QuietPopups>());

        PageTable pages;
        pages.insert(QString::fromLatin1(routes::HomeRoute.name), [this](const PageContext &c) { return shell(c); });
        // This builder dereferences host, which stays null until the ScreenHost constructor has
        // returned, so it must not run during that construction. The tests open the Employees tab
        // later, when host is set.
        pages.insert(QString::fromLatin1(routes::EmployeesRoute.name), [this](const PageContext &) -> QWidget * {
            return new EmployeesScreen(EmployeesBloc::make(registry.get<domain::FetchEmployeeStatusesFiltersUseCase>(),
                                                           registry.get<domain::FetchEmployeesUseCase>(), host->router),
                                       {});
        });
        host = std::make_unique<ScreenHost>(pages);
        registry.registerInstance<AuthZoneNavigator>(std::make_shared<RouterNavigator>(*host->router));

        scopes = std::make_shared<AppScopes>(
            std::vector<AppScope>{AppScope{AppScopeType::preAuth, [] {}, {}}, AppScope{AppScopeType::auth, [] {}, {}}},
            registry);
        registry.registerInstance<AppScopes>(scopes);
        scopes->pushPreAuth();
        scopes->pushAuth();

        provider = std::make_shared<ServerPodWebSocketProvider>(stack->client, stack->connectivity, nullptr,
                                                                StreamingRetryTiming{60ms, 5});
        // The hooks hold the session weakly, so the provider does not prolong its life. They use
        // the result of lock() directly, which requires the stack to be alive whenever a hook
        // runs.
        std::weak_ptr<SessionRepositoryImpl> session = stack->session;
        StreamingSessionHooks hooks;
        hooks.check = [session] { return session.lock()->isSessionValid(); };
        hooks.renew = [session] { return session.lock()->renewSession(); };
        // Runs when the session is lost. It captures this window, so the provider must be disposed
        // before the window's members go.
        hooks.lost = [this] { SessionExpiredExit(registry).run(); };
        provider->setSessionHooks(hooks);
        entities = provider->onDeviceConnectionStatusChanged().subscribe([](const WebSocketEndpoint::Entity &) {});
    }

    // Streaming stops first, because its hooks reach into the registry and, through the navigator,
    // the router. The widgets go next, while the registry and the stack still exist.
    ~SignedInWindow()
    {
        provider->dispose();
        host.reset();
    }

    // Builds the page for the home route: the header on top, and below it the side bar beside the
    // outlet in which the router shows the current tab.
    QWidget *shell(const PageContext &c)
    {
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        domain::User anna;
        anna.firstName = QStringLiteral("Anna");
        anna.lastName = QStringLiteral("Kowalska");
        // The action counts the press and does not sign out, so a stray press shows up in menuTaps
        // and cannot be mistaken for the session ending.
        const ui::MenuAction signOut{QStringLiteral("Sign out"), {}, [this] { ++menuTaps; }};
        column->addWidget(new ui::AppHeader(new ui::HeaderItem(anna, {signOut})));
        auto *row = new QHBoxLayout;
        auto *controller = new ui::SideBarController(ui::SideBarConfigs::app(), true, 0, {}, page);
        // The pointer is copied out because the tab handlers run long after this call, when the
        // context reference may no longer be valid.
        AppRouter *router = c.router;
        // Makes one click handler per entry. Keeping the bare name pointer is enough, as the names
        // come from the route constants.
        const auto tab = [router](const char *name) {
            return [router, name] { router->switchTab(QString::fromLatin1(name)); };
        };
        row->addWidget(
            new ui::AppSideBar({{QStringLiteral("General"), {}, tab(routes::GeneralRoute.name)},
                                {QStringLiteral("My devices"), {}, tab(routes::MyDevicesRouterWrapperRoute.name)},
                                {QStringLiteral("Employees"), {}, tab(routes::EmployeesRouterWrapperRoute.name)}},
                               controller, page));
        row->addWidget(c.outlet, 1);
        column->addLayout(row, 1);
        return page;
    }

    // Null when there is no current page or the page holds no Employees screen, so callers test it
    // before going further.
    EmployeesScreen *employeesScreen() const
    {
        return host->router->currentPage() ? host->router->currentPage()->findChild<EmployeesScreen *>() : nullptr;
    }
};

} // namespace

// One development server serves all tests here, while each test signs in through a SignedInWindow
// of its own.
class TestSessionEndScreens : public QObject
{
    Q_OBJECT

    DevServerProcess m_server;

private Q_SLOTS:
    void initTestCase()
    {
        AppLocalization::init();
        ui::AppTheme::apply(*qApp);
        QString error;
        QVERIFY2(m_server.start(&error), qPrintable(error));
        // The identity source is installed before DeviceInfoService::init() runs, so
        // initialisation uses the fixed values and not those of the machine running the test.
        DeviceInfoService::setReaderFactory(
            FixedIdentity::factory({QStringLiteral("SESSION-END-SCREENS-SN"), QStringLiteral("uuid-ses"),
                                    QStringLiteral("Model S"), QStringLiteral("PC-S")}));
        syncAwait(DeviceInfoService::init());
    }

    // Server settings outlast a single test, so the lifetimes are set again before each one. The
    // session is ended by an explicit request to the server, not by waiting for these to run out.
    void init()
    {
        m_server.control(QStringLiteral("tokens/lifetimes"),
                         QJsonObject{{"accessLifetime", 300}, {"refreshLifetime", 3600}});
    }

    // The two rows open different overlays, a filter's dropdown and the header's menu, and put
    // both through the same session end.
    void sessionEndLeavesNothingOfTheOldPage_data()
    {
        QTest::addColumn<bool>("headerMenu");
        QTest::newRow("office dropdown") << false;
        QTest::newRow("header menu") << true;
    }

    void sessionEndLeavesNothingOfTheOldPage()
    {
        QFETCH(bool, headerMenu);
        SignedInWindow w(m_server);
        QWidget &window = *w.host->window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The connection has to be up first: closing the sockets later is what makes the client
        // notice that its session is over.
        QTRY_COMPARE_WITH_TIMEOUT(*w.provider->onConnectionStatusChanged().value(),
                                  protocol::StreamingStatus::connected, 15000);
        w.host->router->switchTab(QString::fromLatin1(routes::EmployeesRouterWrapperRoute.name));
        QTRY_VERIFY_WITH_TIMEOUT(w.employeesScreen() && w.employeesScreen()->filters()->isVisible(), 15000);

        QWidget *entry = nullptr;
        QList<ui::FilterOptionEntry> officesBefore;
        ui::FilterDropdownWrapper *office = nullptr;
        // The office filter is recognised by its translated label. A prefix match still works when
        // the field's text goes on after the label.
        for (ui::FilterDropdownWrapper *d : w.employeesScreen()->filters()->dropdowns()) {
            if (d->field()->content()->text().startsWith(AppLocalization::translate(QStringLiteral("filters.office"))))
                office = d;
        }
        QVERIFY(office);
        if (headerMenu) {
            ui::MenuWrapper *menu = window.findChild<ui::HeaderItem *>()->menu();
            menu->open();
            entry = qobject_cast<ui::MenuWidget *>(menu->layer()->card())->actions().first();
        } else {
            office->openDropdown();
            entry = office->dropdown()->optionBoxes().first();
            officesBefore = office->options();
        }
        QVERIFY(entry->isVisible());
        // Taken while the entry is still on screen and kept in window coordinates. The entry is
        // expected to be destroyed with the old page, so the pointer must not be used after the
        // session ends.
        const QPoint entryAt = entry->mapTo(&window, entry->rect().center());

        // Every token expired and the streaming connection dropped: the session is over.
        m_server.control(QStringLiteral("tokens/expire"));
        // The tokens expire before the sockets close. In the opposite order the client could check
        // or renew its session while the tokens were still good, and simply reconnect.
        m_server.control(QStringLiteral("sockets/close"));
        QTRY_COMPARE_WITH_TIMEOUT(w.host->router->currentRouteName(), QString::fromLatin1(routes::SignInRoute.name),
                                  15000);

        // Nothing of the old page is left over the sign-in page, on screen or in memory.
        QTRY_VERIFY(window.findChildren<ui::MenuModalLayer *>().isEmpty());
        // Polled, since widgets may be deleted only when the event loop runs again. findChildren
        // also returns hidden widgets, so an old screen that was merely hidden would fail here.
        QTRY_VERIFY(window.findChildren<EmployeesScreen *>().isEmpty());
        QVERIFY(window.findChildren<ui::MenuWidget *>().isEmpty());
        QVERIFY(window.findChildren<ui::FilterOptionsDropdown *>().isEmpty());

        // Sent to the native window and not to a chosen widget, so Qt delivers it to whatever lies
        // at that point, including any overlay left behind.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, entryAt);
        // Lets events run for 50 ms, so a late reaction to the press would show before the two
        // checks below.
        QTest::qWait(50);
        QCOMPARE(w.menuTaps, 0);
        QCOMPARE(w.host->router->currentRouteName(), QString::fromLatin1(routes::SignInRoute.name));
    }

    // The old loop over every page never ended for 2^31 - 1; now the page shows and the side bar
    // switches tabs within the click that asks for it.
    void aHugePageCountIsShownAndTheWindowAnswers()
    {
        SignedInWindow w(m_server);
        QWidget &window = *w.host->window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        constexpr int claimed = std::numeric_limits<int>::max();
        // The claim of 2147483647 pages is made before the Employees tab opens, so the first list
        // it loads already carries it.
        QCOMPARE(m_server.control(QStringLiteral("employees/claim-pages"), QJsonObject{{"totalPages", claimed}}).status,
                 200);
        w.host->router->switchTab(QString::fromLatin1(routes::EmployeesRouterWrapperRoute.name));
        // Each pointer is tested before the next is followed, because the screen and its
        // pagination appear only some time after the tab switch.
        QTRY_VERIFY_WITH_TIMEOUT(w.employeesScreen() && w.employeesScreen()->form()->content()->pagination() &&
                                     w.employeesScreen()->form()->content()->pagination()->totalPages() == claimed,
                                 15000);
        ui::PaginationWidget *pagination = w.employeesScreen()->form()->content()->pagination();
        // At most nine items for 2147483647 pages: the number of widgets must stay bounded however
        // many pages are claimed.
        QVERIFY(pagination->itemWidgets().size() <= 9);
        QVERIFY(w.employeesScreen()->form()->content()->isVisible());

        // General is the first entry that shell() adds and stands for tab 0. The Employees tab is
        // open at this point, so the index really has to change.
        ui::SideBarListItem *general = window.findChild<ui::AppSideBar *>()->items().first();
        QTest::mouseClick(general, Qt::LeftButton);
        // Compared without waiting, so the switch must be complete when the click returns.
        QCOMPARE(w.host->router->activeTabIndex(), 0);
    }
};

QTEST_MAIN(TestSessionEndScreens)
#include "test_session_end_screens.moc"
