/*
 * Measures and paints a button whose pointer handling lives in a GestureArea made in the
 * constructor. The area also supplies the opacity, decoration and focus ring for paintEvent.
 * Sizing and painting measure the label with the same widget font, so a label change needs both a
 * new layout and a repaint.
 */
#include "ui_kit/controls/painted_button.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace corvane::ui {

PaintedButton::PaintedButton(QString label, AppIcon icon, PaintedButtonStyle style, HoverConfiguration hover,
                             TapConfiguration tap, bool isDisabled, QWidget *parent)
    : QWidget(parent)
    , m_label(std::move(label))
    , m_icon(std::move(icon))
    , m_style(std::move(style))
{
    // sizeHint and paintEvent measure with font(), so the style's font has to be set on the widget
    // itself.
    setFont(m_style.textStyle.font());
    m_area = new GestureArea(this, std::move(hover), std::move(tap), m_style.decoration, isDisabled);
    m_area->setAccessibleRole(QAccessible::Button);
    // Named only once the engine exists: naming creates the accessible interface when a screen
    // reader is running, and it must be the engine's.
    setAccessibleName(m_label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PaintedButton::setLabel(const QString &label)
{
    m_label = label;
    setAccessibleName(label);
    updateGeometry();
    update();
}

void PaintedButton::setOnTap(std::function<void()> onTap)
{
    m_area->setOnTap(std::move(onTap));
}

QSize PaintedButton::sizeHint() const
{
    const QFontMetricsF fm(font());
    qreal width = fm.horizontalAdvance(m_label);
    qreal height = fm.height();
    if (!m_icon.isNull()) {
        width += m_style.iconSize + m_style.gap;
        height = std::max<qreal>(height, m_style.iconSize);
    }
    const QMargins &pad = m_style.padding;
    return QSize(int(std::ceil(width)) + pad.left() + pad.right(), int(std::ceil(height)) + pad.top() + pad.bottom());
}

QSize PaintedButton::minimumSizeHint() const
{
    if (!m_style.elide)
        return sizeHint();
    const QMargins &pad = m_style.padding;
    return QSize(pad.left() + pad.right() + QFontMetrics(font()).horizontalAdvance(QStringLiteral("…")),
                 sizeHint().height());
}

void PaintedButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF bounds = rect();
    p.setOpacity(m_area->opacity());
    m_area->paintDecoration(p, bounds);

    const QRectF content = bounds.marginsRemoved(m_style.padding.toMarginsF());
    const QFontMetricsF fm(font());
    const qreal iconPart = m_icon.isNull() ? 0 : m_style.iconSize + m_style.gap;
    QString text = m_label;
    qreal textWidth = fm.horizontalAdvance(text);
    // Shortening depends on the room alone, not on the elide flag, which affects minimumSizeHint.
    // The lower bound of 0 covers a content area narrower than the icon.
    if (iconPart + textWidth > content.width()) {
        text = fm.elidedText(m_label, Qt::ElideRight, std::max<qreal>(0, content.width() - iconPart));
        textWidth = fm.horizontalAdvance(text);
    }
    // Icon, gap and text are centred as one block: 120 of content with 24 for the icon part and 60
    // of text leaves 36, so the row starts 18 in.
    qreal x = content.left() + (content.width() - iconPart - textWidth) / 2;
    if (!m_icon.isNull()) {
        const QRectF iconBox(x, content.center().y() - m_style.iconSize / 2.0, m_style.iconSize, m_style.iconSize);
        m_icon.paint(p, iconBox, m_style.iconColor);
        x += iconPart;
    }
    p.setFont(font());
    p.setPen(m_style.textColor);
    p.drawText(QRectF(x, content.top(), textWidth + 1, content.height()), Qt::AlignLeft | Qt::AlignVCenter, text);

    // Back to full opacity so the focus ring does not fade with the rest.
    p.setOpacity(1.0);
    m_area->paintFocusRing(p, bounds);
}

} // namespace corvane::ui
