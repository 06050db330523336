/*
 * Stacks a logo and a translated headline in a column without margins, left-aligning the logo and
 * leaving a fixed gap between them.
 */
#include "ui_kit/controls/welcome_text_widget.h"

#include "core/localization/app_localization.h"
#include "ui_kit/controls/logo_widget.h"
#include "ui_kit/controls/text_with_highlight.h"
#include "ui_kit/theme/app_colors.h"

#include <QVBoxLayout>

namespace corvane::ui {

namespace {
constexpr int kLogoSize = 56;
constexpr int kGap = 24;
} // namespace

WelcomeTextWidget::WelcomeTextWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new LogoWidget(kLogoSize, this), 0, Qt::AlignLeft);
    column->addSpacing(kGap);
    // Marked parts of the translation are drawn in muted grey, the rest in the dark text colour.
    // The empty callback means a link would run nothing.
    column->addWidget(new TextWithHighlight(AppLocalization::translate(QStringLiteral("signInScreen.welcome")),
                                            AppTextStyles::montserrat30Bold(), colors().darkText, std::nullopt,
                                            colors().mutedGrey, {}, this));
}

} // namespace corvane::ui
