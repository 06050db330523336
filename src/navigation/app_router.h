#pragma once

#include "core/ui_requests/route_changes.h"
#include "navigation/route.h"

#include <QCoroTask>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace corvane {

class AppRouter;
class DialogOverlay;
class NavigatorStack;
class TabsRouter;

// What a page builder gets: the route with its arguments and, for a route that hosts other routes
// (the home shell, the two nested stacks), the outlet widget the page must place in its layout.
struct PageContext
{
    Route route;
    QWidget *outlet = nullptr;
    AppRouter *router = nullptr;
};

// Builds the page of one route. The router owns the widget it returns.
using PageBuilder = std::function<QWidget *(const PageContext &)>;
using PageTable = QHash<QString, PageBuilder>;

// Owns all navigation: the root stack, which holds exactly one of the three zones (splash,
// non-auth, auth) plus at most one dialog on top; the tabs of the home shell; the nested stacks of
// the My devices and Employees tabs.
//
// Operations that take a Route throw RouteError for a route that cannot be reached (unknown,
// missing arguments, bad path parameter) before anything changes.
class AppRouter : public QObject, public RouteChanges
{
    Q_OBJECT

public:
    // Throws RouteError when a route of the table has no page.
    explicit AppRouter(PageTable pages, QObject *parent = nullptr);
    ~AppRouter() override;

    // The root navigator's view and the handle popups and dialogs attach to. It is created on first
    // use and lives as long as the router.
    QWidget *rootNavigator();

    // Replaces the whole root stack with a root route (a zone change: no way back).
    void replaceAll(const QString &routeName);
    void replaceAll(const Route &route);
    // Pushes a route where it belongs: a root page on the root stack; a tab of the home shell
    // switches to it; a route of a nested stack lands on its tab's stack (switching to that tab),
    // so the tab's root stays underneath; a dialog route opens the dialog without waiting.
    void push(const Route &route);
    // Back: closes the dialog, else pops the active tab's nested stack, else the root stack.
    // Answers whether anything was removed.
    bool pop();
    // Shows the routes an address leads to; the stacks below the address are rebuilt from it.
    void navigateByPath(const QString &path);

    // Opens a dialog route over the dimmed window and waits for it to close. Answers the page's
    // result, or nothing when it was dismissed (press outside, Escape, zone change).
    QCoro::Task<std::optional<QVariant>> showDialog(Route route);
    // The date picker: the chosen points in time, or nothing when dismissed. The page ends it as a
    // `DialogPage`, with `QVariant::fromValue(QList<QDateTime>{…})`.
    QCoro::Task<std::optional<QList<QDateTime>>> showAppCalendarDatePicker(AppCalendarDatePickerRouteArgs args);

    // The tabs of the home shell; opens the home shell first when it is not shown.
    void switchTab(int index);
    void switchTab(const QString &tabRouteName);
    int activeTabIndex() const;
    // Leaves only the root page of a nested stack (MyDevicesRouterWrapperRoute, EmployeesRouterWrapperRoute).
    void resetNestedStack(const QString &wrapperRouteName);

    std::vector<Route> rootStack() const;
    // Empty while the tab was never shown.
    std::vector<Route> nestedStack(const QString &wrapperRouteName) const;
    // The deepest route shown (ignoring an open dialog) and its full address.
    std::optional<Route> currentRoute() const;
    QString currentPath() const;
    // The route on top of the root stack (the zone).
    QString currentRouteName() const;
    QWidget *currentPage() const;
    TabsRouter *tabsRouter() const;
    DialogOverlay *openDialog() const;

    // RouteChanges: the root navigator's window, and `routeChanged`.
    QWidget *routedWindow() override;
    void onRouteChanged(std::function<void()> listener) override;

Q_SIGNALS:
    // The deepest shown route changed.
    void routeChanged(const QString &routeName);

private:
    QWidget *buildPage(const Route &route, QWidget *outlet = nullptr);
    QWidget *buildHome(const Route &route, int initialTab);
    QWidget *buildTab(int index);
    void ensureHome(int tabIndex);
    NavigatorStack *nestedStackOf(const QString &wrapperRouteName) const;
    void dismissDialog();
    void forgetHome();
    void notifyChanged();

    PageTable m_pages;
    QPointer<NavigatorStack> m_root;
    QPointer<TabsRouter> m_tabs;
    QMap<QString, QPointer<NavigatorStack>> m_nested;
    QPointer<DialogOverlay> m_dialog;
};

// The two zone changes used across the system.
namespace AuthNavigation {
// Replaces the whole root stack with the home shell.
void goToAuthZone(AppRouter &router);
// Replaces the whole root stack with the sign-in page.
void goToNonAuthZone(AppRouter &router);
} // namespace AuthNavigation

} // namespace corvane
