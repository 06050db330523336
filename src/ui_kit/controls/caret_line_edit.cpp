#include "ui_kit/controls/caret_line_edit.h"

#include <QGuiApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleHints>

#include <cmath>

namespace corvane::ui {

namespace {

// The stock cursor is drawn zero pixels wide: this field draws its own. Otherwise the look of the
// application's style, which is built on Fusion as well.
class NoStockCaretStyle : public QProxyStyle
{
public:
    NoStockCaretStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        return metric == PM_TextCursorWidth ? 0 : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

CaretLineEdit::CaretLineEdit(qreal caretHeight, QWidget *parent)
    : QLineEdit(parent)
    , m_caretHeight(caretHeight)
{
    auto *style = new NoStockCaretStyle;
    style->setParent(this);
    setStyle(style);
    connect(&m_blink, &QTimer::timeout, this, [this] {
        m_caretShown = !m_caretShown;
        update();
    });
    connect(this, &QLineEdit::cursorPositionChanged, this, &CaretLineEdit::restartBlink);
    connect(this, &QLineEdit::textChanged, this, &CaretLineEdit::restartBlink);
}

QRectF CaretLineEdit::caretRect() const
{
    // On a whole pixel column, so the one-pixel line is drawn sharp.
    const QRectF line = cursorRect();
    return QRectF(std::round(line.center().x()), line.center().y() - m_caretHeight / 2, 1, m_caretHeight);
}

void CaretLineEdit::restartBlink()
{
    m_caretShown = hasFocus() && !isReadOnly();
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (m_caretShown && flash > 0)
        m_blink.start(flash / 2);
    else
        m_blink.stop();
    update();
}

void CaretLineEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (!m_caretShown || !hasFocus() || hasSelectedText())
        return;
    QPainter p(this);
    p.fillRect(caretRect(), palette().color(QPalette::Text));
}

void CaretLineEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    restartBlink();
}

void CaretLineEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    restartBlink();
}

} // namespace corvane::ui
