/*
 * Provides the three kinds of cell in a pagination row: a page number, an arrow and a filler. The
 * first two paint themselves but take opacity, decoration and focus ring from a GestureArea, which
 * also receives the tap callback; the filler has no area and does not react. Page, selection and
 * enabled state are fixed at construction, so showing another state means creating a new widget.
 * The cells share PageButton's padding, and the two that react share its corner radius as well.
 */
#include "ui_kit/pagination/page_button.h"

#include "core/localization/app_localization.h"
#include "ui_kit/gesture/gesture_area.h"
#include "ui_kit/theme/app_colors.h"
#include "ui_kit/theme/app_text_styles.h"

#include <QFontMetrics>
#include <QPainter>

namespace corvane::ui {

namespace {

// Hover shows at once and leaves over 50 ms.
HoverConfiguration pageHover(double accentOpacity)
{
    // The opacity is the caller's choice: 0.10 behind page numbers and 0.20 behind arrows, both
    // over the accent red.
    HoverConfiguration hover;
    hover.effect = HoverEffect::color;
    hover.enterDurationMs = 0;
    hover.exitDurationMs = 50;
    hover.hoverColor = withOpacity(colors().accentRed, accentOpacity);
    return hover;
}

} // namespace

PageButton::PageButton(int page, bool isSelected, std::function<void(int)> onTap, QWidget *parent)
    : QWidget(parent)
    , m_page(page)
    , m_isSelected(isSelected)
{
    setFont(AppTextStyles::manrope14Bold().font());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const BoxDecoration decoration{isSelected ? withOpacity(colors().accentRed, 0.15) : QColor(Qt::transparent),
                                   Qt::transparent, 0, radius};
    // The callback receives this button's own page number, so one handler can serve a whole row.
    // An empty callback makes the tap do nothing.
    TapConfiguration tap{0.7, [this, onTap = std::move(onTap)] {
                             if (onTap)
                                 onTap(m_page);
                         }};
    m_area = new GestureArea(this, pageHover(0.10), tap, decoration);
    m_area->setAccessibleRole(QAccessible::Button);
    m_area->setCheckable(true);
    // Repeats the selection on the area, since the red text and pale square exist only in the
    // painting.
    m_area->setChecked(isSelected);
    // Named once the area exists: naming a widget may already build its accessible interface.
    setAccessibleName(AppLocalization::translate(QStringLiteral("pagination.page"), {{QStringLiteral("value"), page}}));
}

QSize PageButton::sizeHint() const
{
    const QFontMetrics fm(font());
    // A number 8 wide needs 8 + 8 = 16 and is widened to 27, while one 24 wide gets 32. The
    // minimum keeps narrow numbers from giving tiny targets.
    const int w = fm.horizontalAdvance(QString::number(m_page)) + 2 * padding;
    return QSize(std::max(minimumWidth, w), fm.height() + 2 * padding);
}

void PageButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_area->opacity());
    m_area->paintDecoration(p, rect());
    p.setFont(font());
    p.setPen(m_isSelected ? colors().accentRed : colors().darkText);
    p.drawText(rect(), Qt::AlignCenter, QString::number(m_page));
    // The ring is drawn at full opacity, so keyboard focus stays clear while a press dims the
    // button.
    p.setOpacity(1.0);
    m_area->paintFocusRing(p, rect(), radius);
}

PageControlButton::PageControlButton(AppIcon icon, bool isEnabled, std::function<void()> onTap,
                                     const QString &accessibleName, QWidget *parent)
    : QWidget(parent)
    , m_icon(std::move(icon))
    , m_isEnabled(isEnabled)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The last argument is the inverse of isEnabled: it marks the area as disabled. The widget
    // itself is not disabled through QWidget, which is why paintEvent picks the grey icon from
    // m_isEnabled.
    m_area = new GestureArea(this, pageHover(0.20), TapConfiguration{0.7, std::move(onTap)},
                             BoxDecoration{Qt::transparent, Qt::transparent, 0, PageButton::radius}, !isEnabled);
    m_area->setAccessibleRole(QAccessible::Button);
    setAccessibleName(accessibleName);
}

QSize PageControlButton::sizeHint() const
{
    // 18 + 2 * 4 gives a square of 26 pixels, independent of the font.
    return QSize(iconSize + 2 * PageButton::padding, iconSize + 2 * PageButton::padding);
}

void PageControlButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_area->opacity());
    m_area->paintDecoration(p, rect());
    const QRectF iconRect(QPointF(rect().center()) - QPointF(iconSize / 2.0 - 0.5, iconSize / 2.0 - 0.5),
                          QSizeF(iconSize, iconSize));
    m_icon.paint(p, iconRect, m_isEnabled ? colors().darkText : colors().greyText);
    p.setOpacity(1.0);
    m_area->paintFocusRing(p, rect(), PageButton::radius);
}

PageFillerWidget::PageFillerWidget(QWidget *parent)
    : QWidget(parent)
{
    setFont(AppTextStyles::manrope14Bold().font());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text());
}

QSize PageFillerWidget::sizeHint() const
{
    const QFontMetrics fm(font());
    // No padding at the sides, but the same font and vertical padding as PageButton, so the dots
    // are as tall as the numbers beside them.
    return QSize(fm.horizontalAdvance(text()), fm.height() + 2 * PageButton::padding);
}

void PageFillerWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    p.setPen(colors().darkText);
    p.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace corvane::ui
