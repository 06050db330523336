/*
 * Draws a label and a check box as one tappable row and animates the box between its two looks. A
 * tap only calls the owner's callback with the negated value; nothing is checked or unchecked
 * until the owner passes a value to setValue. That stores the value, updates the gesture area's
 * checked state and starts the animation, whose ticks repaint the row. paintEvent blends the box
 * by the animation's value, 0 for unchecked and 1 for checked.
 */
#include "ui_kit/controls/app_check_box.h"

#include "ui_kit/animation/animation_controller.h"
#include "ui_kit/gesture/gesture_area.h"
#include "ui_kit/theme/app_colors.h"
#include "ui_kit/theme/app_icon.h"
#include "ui_kit/theme/app_text_styles.h"

#include <QPainter>

namespace corvane::ui {

namespace {
constexpr int kGap = 6;
constexpr int kPadH = 16;
constexpr int kPadV = 8;
constexpr int kBorder = 2;
constexpr int kRadius = 4;
constexpr int kCheckMs = 350;
} // namespace

// The animation starts at the end that matches the value, so a box created checked shows its mark
// at once instead of fading it in.
AppCheckBox::AppCheckBox(bool value, std::function<void(bool)> onChanged, QString label, QWidget *parent)
    : QWidget(parent)
    , m_value(value)
    , m_onChanged(std::move(onChanged))
    , m_label(std::move(label))
    , m_check(new AnimationController(value ? 1.0 : 0.0, this))
{
    setFont(AppTextStyles::manrope14Regular().font());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    TapConfiguration tap{0.7, [this] {
                             // m_value is read at tap time, so two taps before the owner answers
                             // ask for the same value twice.
                             if (m_onChanged)
                                 m_onChanged(!m_value);
                         }};
    const HoverConfiguration hover = HoverConfiguration::color(withOpacity(colors().hoverGrey, 0.4));
    m_area = new GestureArea(this, hover, tap, BoxDecoration{Qt::transparent, Qt::transparent, 0, 0});
    m_area->setAccessibleRole(QAccessible::CheckBox);
    m_area->setCheckable(true);
    m_area->setChecked(value);
    setAccessibleName(m_label);
    connect(m_check, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

void AppCheckBox::setValue(bool value)
{
    // An owner that hands back the current value does not restart the animation.
    if (value == m_value)
        return;
    m_value = value;
    m_area->setChecked(value);
    m_check->animateTo(value ? 1.0 : 0.0, kCheckMs, QEasingCurve::Linear);
}

void AppCheckBox::setLabel(const QString &label)
{
    m_label = label;
    setAccessibleName(label);
    updateGeometry();
    update();
}

QSize AppCheckBox::sizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(kPadH * 2 + fm.horizontalAdvance(m_label) + kGap + boxSize,
                 kPadV * 2 + std::max(fm.height(), boxSize));
}

QSize AppCheckBox::minimumSizeHint() const
{
    // The label may shrink to its ellipsis, but the box, gap and padding keep their full size.
    return QSize(kPadH * 2 + kGap + boxSize + fontMetrics().horizontalAdvance(QStringLiteral("…")),
                 sizeHint().height());
}

void AppCheckBox::paintEvent(QPaintEvent *)
{
    const auto &c = colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_area->opacity());
    m_area->paintDecoration(p, rect());

    const QRectF content = QRectF(rect()).adjusted(kPadH, kPadV, -kPadH, -kPadV);
    // In a row 200 wide and 40 high the content spans 16 to 184, so the box starts at x 166 and y
    // 11, and the label gets the 144 pixels from 16 to 160.
    const QRectF box(content.right() - boxSize, content.center().y() - boxSize / 2.0, boxSize, boxSize);
    const QRectF labelRect(content.left(), content.top(), box.left() - kGap - content.left(), content.height());
    p.setFont(font());
    p.setPen(c.darkText);
    p.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter,
               fontMetrics().elidedText(m_label, Qt::ElideRight, int(labelRect.width())));

    // The box blends from a white, grey-bordered square to a filled red one.
    const double t = m_check->value();
    // A pen is centred on its path, so the path moves in by half the border to keep the whole
    // stroke inside the box.
    const QRectF inner = box.adjusted(kBorder / 2.0, kBorder / 2.0, -kBorder / 2.0, -kBorder / 2.0);
    QColor fill = c.accentRed;
    fill.setAlphaF(float(t));
    QColor border = c.borderGrey;
    border.setAlphaF(float(1.0 - t));
    p.setBrush(c.white);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(box, kRadius, kRadius);
    p.setBrush(fill);
    p.drawRoundedRect(box, kRadius, kRadius);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(border, kBorder));
    p.drawRoundedRect(inner, kRadius - 1, kRadius - 1);
    if (t > 0) {
        p.save();
        // Multiplied rather than set, so the mark keeps the row's own fade: a row at 0.8 with t at
        // 0.5 draws it at 0.4.
        p.setOpacity(p.opacity() * t);
        AppIcons::checkMark().paint(p, box.adjusted(2, 2, -2, -2), c.white);
        p.restore();
    }

    // The focus ring stays fully visible even while the row is faded.
    p.setOpacity(1.0);
    m_area->paintFocusRing(p, rect(), 4);
}

} // namespace corvane::ui
