#pragma once

#include "ui_kit/theme/app_text_styles.h"

#include <QLabel>

#include <functional>
#include <optional>

namespace corvane::ui {

// A translated text with a tiny markup: line breaks, links (<a href="…">…</a>) that call back with
// their target, and <colored>…</colored> drawn in the highlight colour. Everything else is shown as
// the characters it is. Links can be reached with Tab and followed with Enter.
class TextWithHighlight : public QLabel
{
    Q_OBJECT

public:
    TextWithHighlight(const QString &text, const TextStyle &style, const QColor &color,
                      std::optional<QColor> linkColor = std::nullopt,
                      std::optional<QColor> highlightColor = std::nullopt,
                      std::function<void(const QString &)> onLink = {}, QWidget *parent = nullptr);

    // The markup as the label's rich text, every other character escaped.
    static QString toRichText(const QString &text, const QColor &color, std::optional<QColor> linkColor,
                              std::optional<QColor> highlightColor);
    // The text as a screen reader should hear it.
    static QString toPlainText(const QString &text);
};

} // namespace corvane::ui
