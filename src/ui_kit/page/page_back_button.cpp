/*
 * Draws a back button as a chevron and a label, and leaves the interaction to a GestureArea that
 * receives the callback. Each paint asks that area for the current opacity, decoration and focus
 * ring. The size hint and the paint code use the same constants, so a change to the geometry has
 * to be made in both.
 */
#include "ui_kit/page/page_back_button.h"

#include "ui_kit/gesture/gesture_area.h"
#include "ui_kit/theme/app_colors.h"
#include "ui_kit/theme/app_icon.h"
#include "ui_kit/theme/app_text_styles.h"

#include <QPainter>

namespace corvane::ui {

namespace {
constexpr int kIconSize = 18;
constexpr int kGap = 6;
constexpr int kPadding = 8;
// Outer padding around the decorated area.
constexpr int kOuter = 6;
constexpr qreal kRadius = 12;
} // namespace

PageBackButton::PageBackButton(const QString &label, std::function<void()> onBack, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
{
    setFont(AppTextStyles::manrope14Regular().font());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_area = new GestureArea(this, HoverConfiguration::fadeAndColor(withOpacity(colors().hoverGrey, 0.8)),
                             TapConfiguration{0.5, std::move(onBack)},
                             BoxDecoration{Qt::transparent, Qt::transparent, 0, kRadius});
    setAccessibleName(label);
}

QSize PageBackButton::sizeHint() const
{
    const QFontMetrics fm(font());
    // The second gap is spare room after the label. A label 30 wide and a font 19 high give 18 + 6
    // + 30 + 6 = 60 by 19, and the two paddings on each side make it 88 by 47.
    const int width = kIconSize + kGap + fm.horizontalAdvance(m_label) + kGap;
    const int height = std::max(kIconSize, fm.height());
    return QSize(width + 2 * (kPadding + kOuter), height + 2 * (kPadding + kOuter));
}

void PageBackButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The decoration and focus ring stop 6 pixels short of the widget's edges; sizeHint adds that
    // border back.
    const QRectF area = QRectF(rect()).adjusted(kOuter, kOuter, -kOuter, -kOuter);
    p.setOpacity(m_area->opacity());
    m_area->paintDecoration(p, area);
    const QRectF content = area.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const QRectF icon(content.left(), content.center().y() - kIconSize / 2.0, kIconSize, kIconSize);
    AppIcons::chevronLeft().paint(p, icon, colors().accentRed);
    p.setPen(colors().accentRed);
    p.setFont(font());
    p.drawText(QRectF(icon.right() + kGap, content.top(), content.right() - icon.right() - kGap, content.height()),
               Qt::AlignLeft | Qt::AlignVCenter, m_label);
    // Full opacity again, or the focus ring would fade along with the content.
    p.setOpacity(1.0);
    m_area->paintFocusRing(p, area);
}

} // namespace corvane::ui
