#include "ui_kit/table/page_state.h"

#include "ui_kit/controls/app_button.h"
#include "ui_kit/controls/app_icon_widget.h"
#include "ui_kit/controls/app_label.h"
#include "ui_kit/theme/app_colors.h"

#include <QVBoxLayout>

namespace corvane::ui {

PageState::PageState(AppIcon icon, const QString &title, std::optional<QString> buttonLabel,
                     std::function<void()> onButton, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    // The icons are drawn in one colour; they take the title's.
    auto *picture = new AppIconWidget(std::move(icon), iconSize, colors().black54, this);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addSpacing(gap);
    auto *text = new AppLabel(title, AppTextStyles::manrope16SemiBold(), colors().black54, this);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    // The whole width, so a long title wraps only where the page is narrow.
    layout->addWidget(text);
    if (buttonLabel && onButton) {
        layout->addSpacing(gap);
        auto *button = new AppButton(std::move(onButton), *buttonLabel, {}, AppButtonType::primary,
                                     AppTextStyles::manrope14Medium(), this);
        button->setObjectName(QStringLiteral("pageStateButton"));
        layout->addWidget(button, 0, Qt::AlignHCenter);
    }
    layout->addStretch(1);
}

} // namespace corvane::ui
