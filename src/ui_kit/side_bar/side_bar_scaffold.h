#pragma once

#include "ui_kit/side_bar/side_bar_auto_collapse.h"
#include "ui_kit/side_bar/side_bar_configs.h"

#include <QWidget>

namespace corvane::ui {

class AppSideBar;
class SideBarController;
class SideBarShadow;
class SideBarToggleButton;

// The side bar at the left with the content beside it (always starting right of the bar, whatever
// its width), and the round toggle button centred on the bar's edge. The owner keeps whether the
// bar is expanded through the callback and hands it back on every rebuild.
class SideBarScaffold : public QWidget
{
    Q_OBJECT

public:
    SideBarScaffold(const SideBarConfigs &configs, const QList<SideBarItem> &items, int selectedIndex, bool isExpanded,
                    std::function<void(bool)> onExpandedChanged, QWidget *content, QWidget *parent = nullptr);
    ~SideBarScaffold() override;

    // The owner rebuilt: new entries (a role change), selection and expansion.
    void rebuild(const QList<SideBarItem> &items, int selectedIndex, bool isExpanded);

    SideBarController *controller() const { return m_controller; }
    AppSideBar *sideBar() const { return m_sideBar; }
    SideBarToggleButton *toggleButton() const { return m_toggle; }
    QWidget *content() const { return m_content; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void relayout();
    void rebuildSideBar(const QList<SideBarItem> &items);
    void watchWindow();

    SideBarController *m_controller = nullptr;
    AppSideBar *m_sideBar = nullptr;
    SideBarShadow *m_shadow = nullptr;
    SideBarToggleButton *m_toggle = nullptr;
    QWidget *m_content = nullptr;
    QList<QString> m_titles;
    SideBarAutoCollapse m_autoCollapse;
    QWidget *m_watchedWindow = nullptr;
};

} // namespace corvane::ui
