#include "features/auth/sign_in_screen.h"

#include "core/localization/app_localization.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

SignInScreen::SignInScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SignInScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    auto *welcome = new QLabel(AppLocalization::translate(QStringLiteral("signInScreen.welcome"))
                                   .replace(QStringLiteral("<colored>"), QString())
                                   .replace(QStringLiteral("</colored>"), QString()),
                               this);
    welcome->setAlignment(Qt::AlignCenter);
    layout->addWidget(welcome);
    auto *button = new QPushButton(AppLocalization::translate(QStringLiteral("signInScreen.googleAuth")), this);
    button->setAccessibleName(AppLocalization::translate(QStringLiteral("signInScreen.googleAuth")));
    layout->addWidget(button, 0, Qt::AlignHCenter);
    layout->addStretch();
}

} // namespace corvane
