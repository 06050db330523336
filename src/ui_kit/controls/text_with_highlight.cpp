/*
 * Turns translated text with a small markup into HTML for a QLabel and into plain text for screen
 * readers. Both conversions share one pattern, so a tag is either recognised by both or left as
 * ordinary characters by both. The constructor feeds the HTML to the label and the plain form to
 * its accessible name, then enables link handling if the text holds a link.
 */
#include "ui_kit/controls/text_with_highlight.h"

#include <QRegularExpression>

namespace corvane::ui {

namespace {
const QRegularExpression &markupTags()
{
    static const QRegularExpression tags(
        QStringLiteral(R"re(<a\s+href\s*=\s*"([^"]*)"\s*>|</a>|<colored>|</colored>)re"),
        QRegularExpression::CaseInsensitiveOption);
    return tags;
}

QString escaped(const QString &plain)
{
    // Escaping comes first; done afterwards it would turn the inserted line breaks into visible
    // text.
    return plain.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}
} // namespace

QString TextWithHighlight::toRichText(const QString &text, const QColor &color, std::optional<QColor> linkColor,
                                      std::optional<QColor> highlightColor)
{
    QString html = QStringLiteral("<span style=\"color:%1\">").arg(color.name());
    qsizetype at = 0;
    auto it = markupTags().globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        // Copies the text between the previous tag and this one. With three characters before a
        // nine-character opening colour tag, at goes from 0 to 12.
        html += escaped(text.mid(at, match.capturedStart() - at));
        at = match.capturedEnd();
        const QString tag = match.captured(0).toLower();
        if (tag.startsWith(QLatin1String("<a"))) {
            const QString target = match.captured(1).toHtmlEscaped();
            // Both values go into one arg call, so a %2 inside the link target is not taken for a
            // placeholder.
            html += linkColor ? QStringLiteral("<a href=\"%1\" style=\"color:%2;text-decoration:none\">")
                                    .arg(target, linkColor->name())
                              : QStringLiteral("<a href=\"%1\">").arg(target);
        } else if (tag == QLatin1String("</a>")) {
            html += QStringLiteral("</a>");
        } else if (tag == QLatin1String("<colored>")) {
            html += QStringLiteral("<span style=\"color:%1\">").arg(highlightColor.value_or(color).name());
        } else {
            html += QStringLiteral("</span>");
        }
    }
    html += escaped(text.mid(at));
    html += QStringLiteral("</span>");
    return html;
}

QString TextWithHighlight::toPlainText(const QString &text)
{
    QString plain = text;
    plain.remove(markupTags());
    return plain;
}

TextWithHighlight::TextWithHighlight(const QString &text, const TextStyle &style, const QColor &color,
                                     std::optional<QColor> linkColor, std::optional<QColor> highlightColor,
                                     std::function<void(const QString &)> onLink, QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setFont(style.font());
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setContentsMargins(0, 0, 0, 0);
    setText(toRichText(text, color, linkColor, highlightColor));
    setAccessibleName(toPlainText(text));
    const bool hasLinks = text.contains(QLatin1String("<a"), Qt::CaseInsensitive);
    if (hasLinks) {
        setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        setFocusPolicy(Qt::StrongFocus);
        setOpenExternalLinks(false);
        // An empty std::function would throw when called, so no connection is made for it.
        if (onLink)
            connect(this, &QLabel::linkActivated, this, [onLink](const QString &target) { onLink(target); });
    } else {
        setTextInteractionFlags(Qt::NoTextInteraction);
    }
}

} // namespace corvane::ui
