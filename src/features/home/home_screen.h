#pragma once

#include "core/streams/value_stream.h"

#include <QWidget>

#include <memory>

namespace corvane {

class AppRouter;
class GeneralBloc;
class GeneralShell;
class HomeBloc;
struct HomeState;
namespace ui {
class HeaderItem;
class SideBarScaffold;
} // namespace ui

// The signed-in shell: header with the user's menu, the side bar with the role's tabs, the tab
// host, and the application footer. Its state containers live as long as the shell.
class HomeScreen : public QWidget
{
    Q_OBJECT

public:
    // Takes the General container `shell` provides and releases it when the shell goes.
    HomeScreen(std::shared_ptr<HomeBloc> bloc, std::shared_ptr<GeneralShell> shell, QWidget *tabsOutlet,
               QWidget *parent = nullptr);
    ~HomeScreen() override;

    // With the containers from the registry; a registry without the signed-in services throws.
    static QWidget *create(QWidget *tabsOutlet, AppRouter *router);

    ui::SideBarScaffold *sideBar() const { return m_sideBar; }
    ui::HeaderItem *headerItem() const { return m_header; }

private:
    void render(const HomeState &state);
    void showTestNotification();

    std::shared_ptr<HomeBloc> m_bloc;
    // The General tab's container lives with the shell: its subscription keeps the live connection
    // (and the insecure-connection alerts) running whichever tab is shown.
    std::shared_ptr<GeneralShell> m_shell;
    std::shared_ptr<GeneralBloc> m_generalBloc;
    Subscription m_subscription;
    ui::HeaderItem *m_header = nullptr;
    ui::SideBarScaffold *m_sideBar = nullptr;
};

} // namespace corvane
