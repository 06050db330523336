/*
 * Shows one side bar entry and handles its taps and hovering. The gesture area reports hover and
 * taps and supplies the opacity used while painting; the controller supplies selection and
 * expansion. A tap changes the controller, whose changed() signal brings every entry back through
 * syncState(), so the old and the new selection both repaint. Nothing about the selection is
 * stored here: it is always the controller's index compared with this entry's own.
 */
#include "ui_kit/side_bar/side_bar_list_item.h"

#include "ui_kit/animation/animation_controller.h"
#include "ui_kit/gesture/gesture_area.h"
#include "ui_kit/side_bar/side_bar_controller.h"
#include "ui_kit/theme/app_colors.h"

#include <QPainter>
#include <QPainterPath>

namespace corvane::ui {

namespace {
// The same 18 is written out in SideBarConfigs::collapsedWidth(); change both together, or the
// icon is no longer placed as the collapsed width assumes.
constexpr int kMarkerToIcon = 18;
constexpr int kRightGap = 10;
constexpr qreal kMarkerRadius = 4;

// Spaces that never break, so the title stays on one line while the bar is narrow.
QString nonBreaking(QString text)
{
    return text.replace(QLatin1Char(' '), QChar(0x00A0));
}
} // namespace

SideBarListItem::SideBarListItem(SideBarItem item, int index, SideBarController *controller, QWidget *parent)
    : QWidget(parent)
    , m_item(std::move(item))
    , m_index(index)
    , m_controller(controller)
{
    setFont(m_controller->configs().labelStyle.font());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The entry's action runs before the selection moves, and it must leave this entry alive, as
    // the controller is still called through it.
    auto tap = [this] {
        if (m_item.onTap)
            m_item.onTap();
        m_controller->selectIndex(m_index);
    };
    m_area = new GestureArea(this,
                             HoverConfiguration::custom(
                                 [this] {
                                     m_hovered = true;
                                     update();
                                 },
                                 [this] {
                                     m_hovered = false;
                                     update();
                                 }),
                             TapConfiguration{0.5, tap});
    m_area->setAccessibleRole(QAccessible::PageTab);
    m_area->setCheckable(true);
    m_area->setChecked(isSelected());
    setAccessibleName(m_item.title);
    connect(m_controller, &SideBarController::changed, this, &SideBarListItem::syncState);
}

bool SideBarListItem::isSelected() const
{
    return m_controller->selectedIndex() == m_index;
}

void SideBarListItem::syncState()
{
    // Runs on every step of the width animation too, which is what repaints the title as it fades.
    m_area->setChecked(isSelected());
    update();
}

QSize SideBarListItem::sizeHint() const
{
    return QSize(m_controller->configs().expandedWidth, m_controller->configs().itemHeight());
}

void SideBarListItem::paintEvent(QPaintEvent *)
{
    const auto &c = colors();
    const auto &cfg = m_controller->configs();
    const bool selected = isSelected();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Filled before the opacity is set, so the gesture area's fading dims marker, icon and title
    // but not the background.
    p.fillRect(rect(), selected ? c.lightPink : c.white);
    p.setOpacity(m_area->opacity());

    if (selected) {
        // Only the marker's right-hand corners are rounded.
        QPainterPath marker;
        const QRectF r(0, 0, cfg.markerWidth, height());
        marker.moveTo(r.topLeft());
        // With a marker 4 wide and a radius of 4 this segment has no length: the curve takes up
        // the whole top edge.
        marker.lineTo(r.right() - kMarkerRadius, r.top());
        marker.quadTo(r.topRight(), QPointF(r.right(), r.top() + kMarkerRadius));
        marker.lineTo(r.right(), r.bottom() - kMarkerRadius);
        marker.quadTo(r.bottomRight(), QPointF(r.right() - kMarkerRadius, r.bottom()));
        marker.lineTo(r.bottomLeft());
        marker.closeSubpath();
        p.fillPath(marker, c.accentRed);
    }

    const bool emphasised = selected || m_hovered;
    const QColor iconColor = emphasised ? c.accentRed : c.greyText;
    const QColor titleColor = emphasised ? c.darkText : c.greyText;
    const qreal iconX = cfg.markerWidth + kMarkerToIcon;
    const QRectF icon(iconX, cfg.itemPaddingVertical, cfg.iconSize, cfg.iconSize);
    m_item.icon.paint(p, icon, iconColor);

    // The title fades with the bar, on an ease-in curve: gone well before the bar is collapsed.
    const double titleOpacity = AppCurves::easeIn().valueForProgress(m_controller->expansion());
    if (titleOpacity > 0.0) {
        p.save();
        // Multiplied, so both fades combine: 0.5 from the gesture area and 0.5 from the title give
        // 0.25.
        p.setOpacity(p.opacity() * titleOpacity);
        p.setPen(titleColor);
        p.setFont(font());
        const qreal titleX = icon.right() + cfg.iconTitleGap;
        // With the default measures the title starts at 4 + 18 + 22 + 12 = 56. An entry 246 wide
        // leaves it 180; one 66 wide leaves 0, and the max() keeps narrower ones from going
        // negative.
        p.setClipRect(QRectF(titleX, 0, std::max<qreal>(0, width() - titleX - kRightGap), height()));
        // The very wide rectangle keeps the text in place at any bar width; the clip alone does
        // the cutting.
        p.drawText(QRectF(titleX, 0, 10000, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   nonBreaking(m_item.title));
        p.restore();
    }
    // The focus ring is drawn at full strength, whatever the gesture area's opacity.
    p.setOpacity(1.0);
    m_area->paintFocusRing(p, rect(), 0);
}

} // namespace corvane::ui
