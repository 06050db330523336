/*
 * Builds and paints one popup card. The constructor lays out icon, texts and optional cross in a
 * row, using one text width computed up front, so that wrapping, the cap on the details and the
 * final height all agree. capToLines breaks the details with the body's font and that width before
 * they join the message in one label. The finished layout then fixes the card's height, and
 * paintEvent draws background and border from the stored copy of the popup.
 */
#include "ui_kit/popups/popup_notification_widget.h"

#include "ui_kit/accessibility/accessible_role.h"
#include "ui_kit/controls/app_icon_widget.h"
#include "ui_kit/controls/app_label.h"
#include "ui_kit/popups/popup_close_button.h"
#include "ui_kit/theme/app_colors.h"
#include "ui_kit/theme/app_text_styles.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

namespace corvane::ui {

// Breaks the text as a label of this width would and keeps at most maxLines lines, joined by line
// breaks. With maxLines 3, "a\nb\nc" comes back whole, while "a\nb\nc\nd" keeps three lines and
// marks the third.
QString capToLines(const QString &text, const QFont &font, int width, int maxLines)
{
    if (text.isEmpty() || width <= 0 || maxLines <= 0)
        return {};
    QStringList lines;
    const QFontMetricsF fm(font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Line breaks of the text itself count as lines too.
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    bool cut = false;
    for (qsizetype pi = 0; pi < paragraphs.size(); ++pi) {
        const QString &paragraph = paragraphs[pi];
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // A further line is created only while text remains, so reaching this with a full list
            // proves that something is left out.
            if (lines.size() == maxLines) {
                cut = true;
                break;
            }
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        // The inner loop sees only its own paragraph. A list filled exactly at a paragraph's end
        // is still cut when another paragraph follows.
        if (cut || (lines.size() == maxLines && pi + 1 < paragraphs.size())) {
            cut = true;
            break;
        }
    }
    if (cut) {
        // Room for the ellipsis on the last line kept.
        QString &last = lines.last();
        // A cut implies a full list and maxLines is above zero, so a last line exists. The mark is
        // added first: a line with room keeps it as is, a wider one is elided.
        last = fm.elidedText(last + QStringLiteral(" …"), Qt::ElideRight, width);
        if (!last.endsWith(QChar(0x2026)))
            last = fm.elidedText(last, Qt::ElideRight, width - fm.horizontalAdvance(QChar(0x2026))) + QChar(0x2026);
    }
    return lines.join(QLatin1Char('\n'));
}

BoxShadow PopupNotificationWidget::shadow()
{
    return BoxShadow{colors().faintShadow, 10, 0, QPointF(0, 4)};
}

PopupNotificationWidget::PopupNotificationWidget(const PopupNotification &popup,
                                                 std::optional<std::function<void()>> onClose, QWidget *parent)
    : QWidget(parent)
    , m_popup(popup)
{
    setObjectName(QStringLiteral("popupNotification"));
    setFixedWidth(cardWidth);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(padding, padding, padding, padding);
    row->setSpacing(gap);
    auto *icon = new AppIconWidget(AppIcon(popup.icon), iconSize, colors().accentRed, this);
    row->addWidget(icon, 0, Qt::AlignTop);

    // Without a cross this is 318 - 32 - 24 - 12 = 250.
    int textWidth = cardWidth - 2 * padding - iconSize - gap;
    if (onClose)
        textWidth -= gap + PopupCloseButton::size;

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    m_title = new AppLabel(popup.translatedTitle(), AppTextStyles::manrope14Bold(), colors().darkText, this);
    m_title->setWordWrap(true);
    m_title->setFixedWidth(textWidth);
    texts->addWidget(m_title);
    const TextStyle bodyStyle = AppTextStyles::manrope14Regular();
    QString body = popup.translatedMessage();
    if (popup.details)
        body += QLatin1Char('\n') + capToLines(*popup.details, bodyStyle.font(), textWidth, detailLines);
    m_body = new AppLabel(body, bodyStyle, colors().darkText, this);
    m_body->setWordWrap(true);
    m_body->setFixedWidth(textWidth);
    texts->addWidget(m_body);
    row->addLayout(texts, 1);

    if (onClose) {
        m_close = new PopupCloseButton(std::move(*onClose), this);
        row->addWidget(m_close, 0, Qt::AlignTop);
    }

    setAccessibleRole(this, QAccessible::AlertMessage);
    setAccessibleName(popup.translatedTitle() + QLatin1Char('\n') + popup.translatedMessage());
    // Must come after every widget is in the row: the wrapped labels make the height depend on the
    // width.
    setFixedHeight(row->totalHeightForWidth(cardWidth));
}

QString PopupNotificationWidget::titleText() const
{
    return m_title->text();
}

QString PopupNotificationWidget::bodyText() const
{
    return m_body->text();
}

void PopupNotificationWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards puts the 1 pixel border on whole pixels. The radius shrinks by the same
    // half, so the outer edge keeps the card's radius.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(QColor::fromRgba(m_popup.borderColor()), 1));
    p.setBrush(QColor::fromRgba(m_popup.backgroundColor()));
    p.drawRoundedRect(box, radius - 0.5, radius - 0.5);
}

} // namespace corvane::ui
