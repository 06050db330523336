#pragma once

#include "core/streams/value_stream.h"

#include <QWidget>

#include <memory>

namespace corvane {

class AppRouter;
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
    HomeScreen(std::shared_ptr<HomeBloc> bloc, QWidget *tabsOutlet, QWidget *parent = nullptr);
    ~HomeScreen() override;

    // With the container from the registry, and the signed-in scope's General container started:
    // its subscription keeps the live connection (and the insecure-connection alerts) running
    // whichever tab is shown. A registry without the signed-in services throws.
    static QWidget *create(QWidget *tabsOutlet, AppRouter *router);

    ui::SideBarScaffold *sideBar() const { return m_sideBar; }
    ui::HeaderItem *headerItem() const { return m_header; }

private:
    void render(const HomeState &state);
    void showTestNotification();

    std::shared_ptr<HomeBloc> m_bloc;
    Subscription m_subscription;
    ui::HeaderItem *m_header = nullptr;
    ui::SideBarScaffold *m_sideBar = nullptr;
};

} // namespace corvane
