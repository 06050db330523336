/*
 * Holds the side bar's selection and expansion and turns the latter into an animated value from 0
 * to 1. Both animation steps and selection changes leave through the one changed() signal, so
 * listeners need a single connection. Changes made here with expandWith() are reported to the
 * owner, those coming from the owner are not.
 */
#include "ui_kit/side_bar/side_bar_controller.h"

#include "ui_kit/animation/animation_controller.h"

namespace corvane::ui {

SideBarController::SideBarController(const SideBarConfigs &configs, bool isExpanded, int selectedIndex,
                                     std::function<void(bool)> onExpandedChanged, QObject *parent)
    : QObject(parent)
    , m_configs(configs)
    , m_isExpanded(isExpanded)
    , m_selected(selectedIndex)
    , m_onExpandedChanged(std::move(onExpandedChanged))
    , m_width(new AnimationController(isExpanded ? 1.0 : 0.0, this))
{
    connect(m_width, &AnimationController::valueChanged, this, &SideBarController::changed);
}

double SideBarController::expansion() const
{
    return m_width->value();
}

qreal SideBarController::currentWidth() const
{
    const qreal collapsed = m_configs.collapsedWidth();
    // With the default measures the collapsed width is 4 + 18 + 22 + 22 = 66, so halfway gives 66
    // + 180 * 0.5 = 156.
    return collapsed + (m_configs.expandedWidth - collapsed) * m_width->value();
}

void SideBarController::expandWith(bool value)
{
    // Stored before the callback, so an owner that answers with updateFromOwner() and the same
    // value starts no second animation.
    m_isExpanded = value;
    if (m_onExpandedChanged)
        m_onExpandedChanged(value);
    animate();
}

void SideBarController::selectIndex(int index)
{
    if (index == m_selected)
        return;
    m_selected = index;
    Q_EMIT changed();
}

void SideBarController::updateFromOwner(bool isExpanded, int selectedIndex)
{
    // Compared before the member is overwritten. The signal waits until both values are stored, so
    // listeners never see half an update.
    const bool selectionChanged = selectedIndex != m_selected;
    m_selected = selectedIndex;
    if (isExpanded != m_isExpanded) {
        m_isExpanded = isExpanded;
        animate();
    }
    if (selectionChanged)
        Q_EMIT changed();
}

void SideBarController::animate()
{
    // The width runs linearly; the duration is the full 300 ms for a full run.
    m_width->animateTo(m_isExpanded ? 1.0 : 0.0, durationMs, QEasingCurve::Linear);
}

} // namespace corvane::ui
