/*
 * Builds and paints the one-line summary of a filter's choice. The constructor decides once which
 * parts exist: the text line takes the spare width, and a count pill and a clear button follow it
 * only when they apply. A part that was not built stays a null pointer, which text() relies on
 * when it joins the visible strings. The line and the pill paint themselves and set the painter's
 * opacity from inheritedOpacity().
 */
#include "ui_kit/filters/selected_option_content.h"

#include "ui_kit/filters/clear_button.h"
#include "ui_kit/layout/size_span.h"
#include "ui_kit/theme/app_colors.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace corvane::ui {

namespace {
constexpr int kLabelGap = 4;
constexpr int kPartGap = 6;
} // namespace

MoreOptionCountWidget::MoreOptionCountWidget(int count, int lineHeight, QWidget *parent)
    : QWidget(parent)
    , m_count(count)
    , m_h(lineHeight)
{
    setFont(AppTextStyles::manrope12Regular().font());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text());
}

QSize MoreOptionCountWidget::sizeHint() const
{
    // Round while the text fits in a circle, a pill beyond.
    const int textWidth = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text())));
    // Half a line height is added as side room, and the width never drops below the height. With a
    // line of 16, a text 7 wide gives 16 x 16, and a text 14 wide gives 22 x 16.
    return QSize(std::max(m_h, textWidth + m_h / 2), m_h);
}

void MoreOptionCountWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(inheritedOpacity(this));
    p.setPen(Qt::NoPen);
    p.setBrush(colors().borderGrey);
    // Half the line height rounds the ends fully; if the widget is squeezed lower, its real height
    // sets the radius instead.
    const qreal radius = std::min<qreal>(m_h, height()) / 2.0;
    p.drawRoundedRect(rect(), radius, radius);
    p.setFont(font());
    p.setPen(colors().darkText);
    p.drawText(rect(), Qt::AlignCenter, text());
}

// "Label: value" in two styles on one line, ending in "…" when the field is narrow.
class SelectedOptionContent::Line : public QWidget
{
public:
    // The colon joins the label here, so measuring, painting and text() all work on the same
    // string.
    Line(QString label, QString value, QWidget *parent)
        : QWidget(parent)
        , m_label(std::move(label) + QLatin1Char(':'))
        , m_value(std::move(value))
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    QString text() const { return m_label + QLatin1Char(' ') + m_value; }

    QSize sizeHint() const override
    {
        const QFontMetricsF label(AppTextStyles::manrope12Regular().font());
        const QFontMetricsF value(AppTextStyles::manrope(12, 500).font());
        // Rounded up, since a width cut by a fraction would already elide the value: 40.2 + 4 +
        // 30.5 = 74.7 becomes 75. The fonts must stay the same as in paintEvent.
        return QSize(int(std::ceil(label.horizontalAdvance(m_label) + kLabelGap + value.horizontalAdvance(m_value))),
                     int(std::ceil(std::max(label.height(), value.height()))));
    }
    // Lets a layout squeeze the line far below its full text; paintEvent then elides.
    QSize minimumSizeHint() const override { return QSize(40, sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setOpacity(inheritedOpacity(this));
        const QFont labelFont = AppTextStyles::manrope12Regular().font();
        const QFont valueFont = AppTextStyles::manrope(12, 500).font();
        const QFontMetricsF label(labelFont);
        const QFontMetricsF value(valueFont);
        p.setFont(labelFont);
        p.setPen(colors().greyText);
        // The label is served first and the value gets what is left. At width 100 a label of 40
        // leaves the value 56, from x = 44. A label of 120 is cut to 100 and puts x at 104, so the
        // value's width is held at 0 instead of going negative.
        const qreal labelWidth = std::min<qreal>(label.horizontalAdvance(m_label), width());
        p.drawText(QRectF(0, 0, labelWidth, height()), Qt::AlignLeft | Qt::AlignVCenter,
                   label.elidedText(m_label, Qt::ElideRight, labelWidth));
        const qreal x = labelWidth + kLabelGap;
        p.setFont(valueFont);
        p.setPen(colors().darkText);
        p.drawText(QRectF(x, 0, std::max<qreal>(0, width() - x), height()), Qt::AlignLeft | Qt::AlignVCenter,
                   value.elidedText(m_value, Qt::ElideRight, std::max<qreal>(0, width() - x)));
    }

private:
    QString m_label;
    QString m_value;
};

SelectedOptionContent::SelectedOptionContent(const QString &label, FilterOptionType type, int count,
                                             const QString &valueText, std::function<void()> onClear, QWidget *parent)
    : QWidget(parent)
{
    const int h = int(std::ceil(oneLineHeight(AppTextStyles::manrope12Regular())));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_line = new Line(label, valueText, this);
    row->addWidget(m_line, 1);
    // The pill shows count - 1, as the line already stands for one value: 3 chosen gives "+2". A
    // count of 1 would read "+0", so it gets no pill.
    if (type == FilterOptionType::multiple && count > 1) {
        row->addSpacing(kPartGap);
        m_count = new MoreOptionCountWidget(count, h, this);
        row->addWidget(m_count);
    }
    // An empty function means that the owner cannot clear. It has to be tested before the move
    // below.
    if (onClear) {
        row->addSpacing(kPartGap);
        m_clear = new ClearButton(h, std::move(onClear), this);
        row->addWidget(m_clear);
    }
}

QString SelectedOptionContent::text() const
{
    return m_line->text() + (m_count ? QLatin1Char(' ') + m_count->text() : QString());
}

} // namespace corvane::ui
