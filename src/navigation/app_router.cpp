/*
 * Turns route requests into changes of a widget tree: a root stack that shows one zone, the tab
 * shell of the home zone, nested stacks for tabs with children, and at most one dialog on top.
 * Names and paths are resolved by the route table, and pages come from the page table. `m_tabs`
 * and `m_nested` describe the current home shell, so they are cleared before the zone is replaced.
 * Listeners are told of the innermost route through `notifyChanged`.
 */
#include "navigation/app_router.h"

#include "core/async/detach.h"
#include "navigation/custom_route_builders.h"
#include "navigation/dialog_overlay.h"
#include "navigation/navigator_stack.h"
#include "navigation/route_table.h"
#include "navigation/tabs_router.h"

#include <QCoroSignal>

namespace corvane {

namespace {

QString n(const RouteSpec &spec)
{
    return RouteTable::nameOf(spec);
}

// Compares specs by address, so routes nested inside a tab do not count as tabs.
bool isTabOfHome(const QString &name)
{
    return RouteTable::find(name).parent == &routes::HomeRoute;
}

} // namespace

AppRouter::AppRouter(PageTable pages, QObject *parent)
    : QObject(parent)
    , m_pages(std::move(pages))
{
    // Checked once here, so `buildPage` can call a table entry without testing it.
    for (const RouteSpec *spec : routes::all) {
        if (!m_pages.value(n(*spec)))
            throw RouteError(QStringLiteral("the page table has no page for %1").arg(n(*spec)).toStdString());
    }
}

AppRouter::~AppRouter()
{
    // The dialog goes first, because it was opened over the navigator deleted next.
    dismissDialog();
    delete m_root.data();
}

QWidget *AppRouter::rootNavigator()
{
    // Created on first use; the const queries therefore have to allow for a null root.
    if (!m_root) {
        m_root = new NavigatorStack;
        m_root->setObjectName(QStringLiteral("rootNavigator"));
    }
    return m_root;
}

QWidget *AppRouter::buildPage(const Route &route, QWidget *outlet)
{
    QWidget *page = m_pages.value(route.name)(PageContext{route, outlet, this});
    // The second test covers a builder that returns the outlet itself, as a widget cannot be its
    // own parent.
    if (outlet && outlet != page && !outlet->parentWidget())
        outlet->setParent(page); // a page that ignores its outlet still owns it
    page->setProperty("routeName", route.name);
    return page;
}

QWidget *AppRouter::buildHome(const Route &route, int initialTab)
{
    QStringList tabs = RouteTable::childrenOf(route.name);
    auto *tabsRouter = new TabsRouter(tabs, [this](int index) { return buildTab(index); });
    connect(tabsRouter, &TabsRouter::activeIndexChanged, this, [this] { notifyChanged(); });
    QWidget *page = buildPage(route, tabsRouter);
    // Has to be set before a tab is activated, because `buildTab` reads the tab names through it.
    m_tabs = tabsRouter;
    tabsRouter->setActiveIndex(initialTab);
    return page;
}

QWidget *AppRouter::buildTab(int index)
{
    const QString name = m_tabs->tabRouteNames().at(index);
    if (RouteTable::childrenOf(name).isEmpty())
        return buildPage(Route::named(name));
    auto *stack = new NavigatorStack;
    stack->setObjectName(name + QStringLiteral("Navigator"));
    connect(stack, &NavigatorStack::changed, this, [this] { notifyChanged(); });
    QWidget *page = buildPage(Route::named(name), stack);
    // Registered before the root page is pushed, so a change signalled by that push already finds
    // the stack in `currentRoute`.
    m_nested.insert(name, stack);
    const Route root = Route::named(RouteTable::rootChildOf(name));
    stack->push(root, buildPage(root), false);
    return page;
}

void AppRouter::ensureHome(int tabIndex)
{
    // A shell already on top is reused and only its tab changes. With tab 0 shown, a call with 2
    // keeps the other tabs' stacks; from the sign-in page the whole shell is built with tab 2
    // active.
    if (currentRouteName() == n(routes::HomeRoute) && m_tabs) {
        m_tabs->setActiveIndex(tabIndex);
        return;
    }
    dismissDialog();
    // Must precede `buildHome`, which fills `m_tabs` and `m_nested` anew; clearing afterwards
    // would lose the new shell.
    forgetHome();
    const Route home = Route::home();
    // Called for its effect: it creates `m_root`, which the next line dereferences.
    rootNavigator();
    m_root->replaceAll(home, buildHome(home, tabIndex));
    // Only now is the home route on top, so `currentRoute` can look into the active tab.
    notifyChanged();
}

void AppRouter::replaceAll(const QString &routeName)
{
    replaceAll(Route::named(routeName));
}

void AppRouter::replaceAll(const Route &route)
{
    const Route r = RouteTable::resolve(route);
    const RouteSpec &def = RouteTable::find(r.name);
    // Routes with a parent belong in the shell and dialogs above the stack; both are refused
    // before anything changes.
    if (def.parent || def.kind == RouteKind::dialog)
        throw RouteError(QStringLiteral("%1 is not a root page route").arg(r.name).toStdString());
    if (r.name == n(routes::HomeRoute)) {
        // Always a fresh home shell: its tabs start over.
        if (m_root)
            m_root->clear();
        // With the root stack cleared there is no current route name, so `ensureHome` builds a new
        // shell instead of reusing one.
        ensureHome(0);
        return;
    }
    dismissDialog();
    forgetHome();
    rootNavigator();
    m_root->replaceAll(r, buildPage(r));
    notifyChanged();
}

void AppRouter::push(const Route &route)
{
    const Route r = RouteTable::resolve(route);
    const RouteSpec &def = RouteTable::find(r.name);
    if (def.kind == RouteKind::dialog) {
        detach(showDialog(r), QStringLiteral("dialog route")); // the caller does not wait for a result
        return;
    }
    if (!def.parent) {
        // The root stack holds one zone only, so a root page replaces it; the shown home shell stays.
        if (r.name == n(routes::HomeRoute) && currentRouteName() == r.name && m_tabs)
            return;
        replaceAll(r);
        return;
    }
    if (isTabOfHome(r.name)) {
        switchTab(r.name);
        return;
    }
    // A route of a nested stack.
    const QString wrapper = n(*def.parent);
    // Comes before the lookup, since building the tab is what registers its nested stack. A push
    // from the sign-in page thus opens the home shell first.
    switchTab(wrapper);
    NavigatorStack *stack = nestedStackOf(wrapper);
    if (!stack)
        return;
    // This page is already at the bottom of the stack; pushing it would show it twice, so the
    // stack unwinds to it.
    if (r.name == RouteTable::rootChildOf(wrapper)) {
        stack->popUntilRoot();
        return;
    }
    stack->push(r, buildPage(r));
}

// Goes from the inside out: the dialog, the active tab's stack, then the root stack. False means
// nothing could be closed.
bool AppRouter::pop()
{
    if (m_dialog) {
        dismissDialog();
        return true;
    }
    if (m_tabs && currentRouteName() == n(routes::HomeRoute)) {
        if (NavigatorStack *stack = nestedStackOf(m_tabs->activeRouteName()); stack && stack->pop())
            return true;
    }
    if (m_root && m_root->pop()) {
        // The root stack's changes are not connected to `notifyChanged`, unlike those of nested
        // stacks, so they are announced by hand.
        notifyChanged();
        return true;
    }
    return false;
}

void AppRouter::navigateByPath(const QString &path)
{
    const std::vector<Route> chain = RouteTable::match(path); // throws before anything changes
    const Route &root = chain.front();
    if (RouteTable::find(root.name).kind == RouteKind::dialog) {
        push(root);
        return;
    }
    if (root.name != n(routes::HomeRoute)) {
        replaceAll(root);
        return;
    }
    if (chain.size() == 1) {
        // A bare home path keeps the active tab when the shell is shown and otherwise opens the
        // first.
        ensureHome(m_tabs && currentRouteName() == root.name ? m_tabs->activeIndex() : 0);
        return;
    }
    switchTab(chain.at(1).name);
    if (chain.size() < 3)
        return;
    NavigatorStack *stack = nestedStackOf(chain.at(1).name);
    if (!stack)
        return;
    // Unwinding first makes the result independent of earlier navigation: root, A, B with a path
    // to C ends as root, C.
    stack->popUntilRoot();
    if (chain.at(2).name != RouteTable::rootChildOf(chain.at(1).name))
        stack->push(chain.at(2), buildPage(chain.at(2)));
}

// Takes the route by value, because a reference could dangle while the coroutine is suspended. An
// empty optional means the dialog closed without a result.
QCoro::Task<std::optional<QVariant>> AppRouter::showDialog(Route route)
{
    const Route r = RouteTable::resolve(route);
    if (RouteTable::find(r.name).kind != RouteKind::dialog)
        throw RouteError(QStringLiteral("%1 is not a dialog route").arg(r.name).toStdString());
    dismissDialog();
    DialogOverlay *overlay = CustomRouteBuilders::dialogRoute(rootNavigator(), buildPage(r), r);
    m_dialog = overlay;
    auto closed = qCoro(overlay, &DialogOverlay::closed);
    const auto [hasResult, result] = co_await std::move(closed);
    if (!hasResult)
        co_return std::nullopt;
    co_return result;
}

QCoro::Task<std::optional<QList<QDateTime>>> AppRouter::showAppCalendarDatePicker(AppCalendarDatePickerRouteArgs args)
{
    Route route = Route::appCalendarDatePicker(std::move(args.selectedDates));
    const std::optional<QVariant> result = co_await showDialog(std::move(route));
    // A dismissed dialog and an answer of another type both come back as no selection.
    if (!result || !result->canConvert<QList<QDateTime>>())
        co_return std::nullopt;
    co_return result->value<QList<QDateTime>>();
}

void AppRouter::switchTab(int index)
{
    ensureHome(index);
}

void AppRouter::switchTab(const QString &tabRouteName)
{
    if (!isTabOfHome(tabRouteName))
        throw RouteError(QStringLiteral("%1 is not a tab of the home shell").arg(tabRouteName).toStdString());
    // The check above ensures the name is found, so the index is not -1.
    ensureHome(static_cast<int>(RouteTable::childrenOf(n(routes::HomeRoute)).indexOf(tabRouteName)));
}

int AppRouter::activeTabIndex() const
{
    return m_tabs ? m_tabs->activeIndex() : -1;
}

void AppRouter::resetNestedStack(const QString &wrapperRouteName)
{
    if (NavigatorStack *stack = nestedStackOf(wrapperRouteName))
        stack->popUntilRoot();
}

std::vector<Route> AppRouter::rootStack() const
{
    return m_root ? m_root->routes() : std::vector<Route>{};
}

std::vector<Route> AppRouter::nestedStack(const QString &wrapperRouteName) const
{
    NavigatorStack *stack = nestedStackOf(wrapperRouteName);
    return stack ? stack->routes() : std::vector<Route>{};
}

// Finds the innermost route: the top of the active tab's stack, else the tab, else the top of the
// root stack. An open dialog is not counted.
std::optional<Route> AppRouter::currentRoute() const
{
    if (!m_root || !m_root->topRoute())
        return std::nullopt;
    const Route top = *m_root->topRoute();
    if (top.name != n(routes::HomeRoute) || !m_tabs || m_tabs->activeIndex() < 0)
        return top;
    const QString tab = m_tabs->activeRouteName();
    if (NavigatorStack *stack = nestedStackOf(tab); stack && stack->topRoute())
        return stack->topRoute();
    return Route::named(tab);
}

QString AppRouter::currentPath() const
{
    const std::optional<Route> route = currentRoute();
    return route ? RouteTable::fullPath(*route) : QString();
}

// Looks at the root stack only: on a page nested in a tab it gives the home route's name, where
// `currentRoute` gives the nested one.
QString AppRouter::currentRouteName() const
{
    return m_root && m_root->topRoute() ? m_root->topRoute()->name : QString();
}

QWidget *AppRouter::currentPage() const
{
    return m_root ? m_root->topPage() : nullptr;
}

TabsRouter *AppRouter::tabsRouter() const
{
    return m_tabs.data();
}

DialogOverlay *AppRouter::openDialog() const
{
    return m_dialog.data();
}

QWidget *AppRouter::routedWindow()
{
    return rootNavigator()->window();
}

void AppRouter::onRouteChanged(std::function<void()> listener)
{
    // The connection lasts as long as the router, so whatever the listener captures must too.
    connect(this, &AppRouter::routeChanged, this, [listener = std::move(listener)] { listener(); });
}

NavigatorStack *AppRouter::nestedStackOf(const QString &wrapperRouteName) const
{
    // Null for a tab that has no nested stack or has not been built yet.
    return m_nested.value(wrapperRouteName).data();
}

void AppRouter::forgetHome()
{
    // The old shell's widgets are deleted later; nothing may reach them meanwhile.
    m_tabs.clear();
    m_nested.clear();
}

void AppRouter::dismissDialog()
{
    if (DialogOverlay *dialog = m_dialog.data()) {
        // Cleared before the dismissal, so code that runs while the dialog closes no longer sees
        // it as open.
        m_dialog.clear();
        dialog->dismiss();
    }
}

void AppRouter::notifyChanged()
{
    // Nothing is sent while no page is shown.
    if (const std::optional<Route> route = currentRoute())
        Q_EMIT routeChanged(route->name);
}

namespace AuthNavigation {
void goToAuthZone(AppRouter &router)
{
    // Builds a fresh shell even when one is shown, so no tab history carries over.
    router.replaceAll(Route::home());
}
void goToNonAuthZone(AppRouter &router)
{
    router.replaceAll(Route::signIn());
}
} // namespace AuthNavigation

} // namespace corvane
