/*
 * Arranges the bar, the content, a shadow and the toggle around one width supplied by the
 * controller. Controller changes, resizes and rebuilt entries all lead to relayout(), which reads
 * that width anew, so each animation step moves the children together. Separately, an event filter
 * on the top-level window feeds its size to the auto-collapse rule, which can make the controller
 * collapse the bar.
 */
#include "ui_kit/side_bar/side_bar_scaffold.h"

#include "ui_kit/side_bar/app_side_bar.h"
#include "ui_kit/side_bar/side_bar_controller.h"
#include "ui_kit/side_bar/side_bar_list_item.h"
#include "ui_kit/side_bar/side_bar_toggle_button.h"

#include <QEvent>
#include <QResizeEvent>

#include <cmath>

namespace corvane::ui {

SideBarScaffold::SideBarScaffold(const SideBarConfigs &configs, const QList<SideBarItem> &items, int selectedIndex,
                                 bool isExpanded, std::function<void(bool)> onExpandedChanged, QWidget *content,
                                 QWidget *parent)
    : QWidget(parent)
    , m_controller(new SideBarController(configs, isExpanded, selectedIndex, std::move(onExpandedChanged), this))
    , m_content(content)
    , m_autoCollapse(configs.expandedWidth)
{
    content->setParent(this);
    // Runs before the shadow and the toggle exist, so its null checks skip them; created
    // afterwards, both stack above the bar.
    rebuildSideBar(items);
    m_shadow = new SideBarShadow(this);
    m_toggle = new SideBarToggleButton(m_controller, this);
    connect(m_controller, &SideBarController::changed, this, &SideBarScaffold::relayout);
    relayout();
}

SideBarScaffold::~SideBarScaffold()
{
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
}

void SideBarScaffold::rebuildSideBar(const QList<SideBarItem> &items)
{
    QList<QString> titles;
    for (const auto &item : items)
        titles.append(item.title);
    // Matching titles in the same order keep the existing bar; the first call has none, so even an
    // empty list builds one.
    if (m_sideBar && titles == m_titles)
        return;
    m_titles = titles;
    delete m_sideBar;
    m_sideBar = new AppSideBar(items, m_controller, this);
    // Tab order follows the layout: the entries, then the toggle, then the content.
    m_sideBar->show();
    // A new bar lands on top of its siblings. Raising the shadow first and the toggle second
    // leaves the toggle topmost.
    if (m_shadow)
        m_shadow->raise();
    if (m_toggle) {
        m_toggle->raise();
        if (!m_sideBar->items().isEmpty())
            QWidget::setTabOrder(m_sideBar->items().last(), m_toggle);
    }
    relayout();
}

void SideBarScaffold::rebuild(const QList<SideBarItem> &items, int selectedIndex, bool isExpanded)
{
    rebuildSideBar(items);
    m_controller->updateFromOwner(isExpanded, selectedIndex);
}

void SideBarScaffold::relayout()
{
    if (!m_sideBar)
        return;
    // Rounded once and shared, so the children meet without a gap: 71.6 becomes 72, the bar fills
    // pixels 0 to 71 and the content starts at 72.
    const int barWidth = int(std::lround(m_controller->currentWidth()));
    const int h = height();
    // The content keeps its place right of the bar; only the bar's own width animates.
    m_content->setGeometry(barWidth, 0, std::max(0, width() - barWidth), h);
    m_sideBar->setGeometry(0, 0, barWidth, h);
    if (m_shadow)
        m_shadow->setGeometry(barWidth, 0, SideBarShadow::extent(), h);
    if (m_toggle) {
        const int m = SideBarToggleButton::margin();
        const int d = SideBarToggleButton::diameter;
        const int itemHeight = m_controller->configs().itemHeight();
        // Subtracting the margin too centres the circle on the edge: for a bar of 200 and a
        // diameter of 30 it spans 185 to 215.
        m_toggle->move(barWidth - d / 2 - m, itemHeight / 2 - d / 2 - m);
    }
}

void SideBarScaffold::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void SideBarScaffold::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Reparenting can change the top-level window, so it is looked up again at each show.
    watchWindow();
}

void SideBarScaffold::watchWindow()
{
    QWidget *w = window();
    if (w == m_watchedWindow)
        return;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = w;
    m_watchedWindow->installEventFilter(this);
}

bool SideBarScaffold::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Resize) {
        // The rule works in physical pixels, as the screen does.
        const QSize logical = static_cast<QResizeEvent *>(event)->size();
        const qreal ratio = m_watchedWindow->devicePixelRatioF();
        const QSize physical(int(std::lround(logical.width() * ratio)), int(std::lround(logical.height() * ratio)));
        if (m_autoCollapse.onWindowMetricsChanged(physical, m_controller->isExpanded()))
            m_controller->expandWith(false);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace corvane::ui
