/*
 * Shows an optional text in an elided label, with a translated placeholder in place of a missing
 * value, at construction and at later changes.
 */
#include "features/general/undefined_text.h"

#include "core/localization/app_localization.h"
#include "ui_kit/theme/app_colors.h"

namespace corvane {

UndefinedText::UndefinedText(const std::optional<QString> &value, QWidget *parent)
    : ui::AppLabel(textOf(value), ui::AppTextStyles::manrope18ExtraBold(), ui::colors().darkText, parent)
{
    setElided(true);
}

void UndefinedText::setValue(const std::optional<QString> &value)
{
    setText(textOf(value));
}

QString UndefinedText::textOf(const std::optional<QString> &value)
{
    // An empty string counts as a value and is shown empty.
    return value ? *value : AppLocalization::translate(QStringLiteral("common.undefined"));
}

} // namespace corvane
