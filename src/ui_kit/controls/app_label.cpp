/*
 * Leaves painting to QLabel until eliding or a reduced opacity is set, and then draws the text
 * itself. Colour and font are kept in the widget's palette and font, so both ways of painting read
 * the same values.
 */
#include "ui_kit/controls/app_label.h"

#include <QPainter>

namespace corvane::ui {

AppLabel::AppLabel(const QString &text, const TextStyle &style, const QColor &color, QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setTextStyle(style);
    setColor(color);
}

void AppLabel::setColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

void AppLabel::setTextStyle(const TextStyle &style)
{
    setFont(style.font());
}

void AppLabel::setElided(bool elided)
{
    m_elided = elided;
    // Eliding works on a single line. Wrapping stays off when eliding is switched off again, so a
    // caller that wants it must turn it back on.
    setWordWrap(false);
    updateGeometry();
    update();
}

void AppLabel::setTextOpacity(qreal opacity)
{
    if (qFuzzyCompare(opacity, m_opacity))
        return;
    m_opacity = opacity;
    update();
}

QSize AppLabel::minimumSizeHint() const
{
    if (!m_elided)
        return QLabel::minimumSizeHint();
    // Lets a layout squeeze the label down to the ellipsis instead of holding it at the width of
    // its text.
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("…")), QLabel::minimumSizeHint().height());
}

void AppLabel::paintEvent(QPaintEvent *event)
{
    if (!m_elided && m_opacity >= 1.0) {
        QLabel::paintEvent(event);
        return;
    }
    // A fully faded label paints nothing but keeps its place in the layout.
    if (m_opacity <= 0.0)
        return;
    QPainter p(this);
    p.setOpacity(m_opacity);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const QRect r = contentsRect();
    if (m_elided) {
        p.drawText(r, int(alignment()) | Qt::TextSingleLine,
                   fontMetrics().elidedText(text(), Qt::ElideRight, r.width()));
    } else {
        p.drawText(r, int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0), text());
    }
}

} // namespace corvane::ui
