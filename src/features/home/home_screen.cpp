/*
 * Builds the signed-in shell once, then follows its container: a new state sets the user in the
 * header and rebuilds the side bar's entries for the role. Clicks go the other way, as calls on
 * the container, whose resulting states come back through `render`. The screen closes that
 * container in its destructor, while the General container that `create` starts is left to its
 * scope.
 */
#include "features/home/home_screen.h"

#include "core/localization/app_localization.h"
#include "core/registry/registry.h"
#include "data/notifications/local_notification_repository.h"
#include "features/general/general_bloc.h"
#include "features/home/home_bloc.h"
#include "navigation/app_router.h"
#include "ui_kit/footer/app_footer_widget.h"
#include "ui_kit/header/app_header.h"
#include "ui_kit/side_bar/side_bar_scaffold.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcHomeScreen, "corvane.home")

namespace corvane {

namespace {
QString translated(const char *key)
{
    return AppLocalization::translate(QString::fromLatin1(key));
}

struct TabEntry
{
    const char *titleKey;
    ui::AppIcon icon;
};

// Indexed by the `HomeTabs` constants, so the order must match: `employees` is 2 and is the third
// entry. Titles are kept as keys and translated at each rendering.
const QList<TabEntry> &tabEntries()
{
    static const QList<TabEntry> entries{
        {"sideBar.general", ui::AppIcons::person()},
        {"sideBar.myDevices", ui::AppIcons::computer()},
        {"sideBar.employees", ui::AppIcons::menu()},
    };
    return entries;
}
} // namespace

HomeScreen::HomeScreen(std::shared_ptr<HomeBloc> bloc, QWidget *tabsOutlet, QWidget *parent)
    : QWidget(parent)
    , m_bloc(std::move(bloc))
{
    setObjectName(QStringLiteral("HomeScreen"));
    const HomeState &initial = m_bloc->state();

    // Becomes null when the screen is destroyed, so a menu or side bar callback still held
    // elsewhere then does nothing.
    QPointer<HomeScreen> self(this);
    QList<ui::MenuItem> menu{
        // The one fixed text of the menu.
        ui::MenuAction{QStringLiteral("Test notification"),
                       {},
                       [self] {
                           if (self)
                               self->showTestNotification();
                       }},
        ui::MenuDivider{},
        ui::MenuAction{translated("menuItems.logout"), ui::AppIcons::exit(),
                       [self] {
                           if (self)
                               self->m_bloc->logOut();
                       }},
    };
    m_header = new ui::HeaderItem(initial.user, menu);

    // Without a tab host an empty widget fills its place.
    auto *content = tabsOutlet ? tabsOutlet : new QWidget;
    // The side bar starts without entries; the first `render` adds them.
    m_sideBar = new ui::SideBarScaffold(
        ui::SideBarConfigs::app(), {}, initial.tabIndex, initial.isMenuExpanded,
        [self](bool expanded) {
            if (self)
                self->m_bloc->menuExpandedChanged(expanded);
        },
        content);

    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ui::AppHeader(m_header, page));
    column->addWidget(m_sideBar, 1);
    // The header's shadow falls on the page below it.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ui::AppFooterWrapperWidget(page, this));

    // Subscribed last, as the current state is delivered at once and `render` needs the header and
    // the side bar.
    m_subscription = m_bloc->states().subscribe([this](const HomeState &state) { render(state); });
}

HomeScreen::~HomeScreen()
{
    // Cancelled before the container closes, so no state reaches a screen being destroyed.
    m_subscription.cancel();
    m_bloc->close();
}

QWidget *HomeScreen::create(QWidget *tabsOutlet, AppRouter *)
{
    auto &r = Registry::instance();
    auto bloc = HomeBloc::create();
    // Starts the signed-in scope's General container, which that scope owns and closes.
    r.get<GeneralBloc>();
    return new HomeScreen(std::move(bloc), tabsOutlet);
}

void HomeScreen::render(const HomeState &state)
{
    m_header->setUser(state.user);
    QList<ui::SideBarItem> items;
    QPointer<HomeScreen> self(this);
    for (int tab : HomeTabs::visibleTo(state.userRole)) {
        const TabEntry &entry = tabEntries().at(tab);
        items.append(ui::SideBarItem{translated(entry.titleKey), entry.icon, [self, tab] {
                                         if (self)
                                             self->m_bloc->changeTab(tab);
                                     }});
    }
    // The tab index equals the entry's position in `items`, because the visible tabs run from 0
    // without gaps: 0, 1 and 2 for an administrator, 0 and 1 for other roles.
    m_sideBar->rebuild(items, state.tabIndex, state.isMenuExpanded);
}

void HomeScreen::showTestNotification()
{
    // A missing service or a failed notification is only logged.
    try {
        Registry::instance().get<LocalNotificationRepository>()->showNotification(AppLocalNotification::test());
    } catch (const std::exception &e) {
        qCWarning(lcHomeScreen) << "test notification not shown:" << e.what();
    }
}

} // namespace corvane
