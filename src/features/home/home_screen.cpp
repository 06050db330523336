#include "features/home/home_screen.h"

#include "core/localization/app_localization.h"

#include <QLabel>
#include <QVBoxLayout>

namespace corvane {

HomeScreen::HomeScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HomeScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(AppLocalization::translate(QStringLiteral("sideBar.general")), this));
}

} // namespace corvane
