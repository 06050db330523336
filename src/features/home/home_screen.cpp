#include "features/home/home_screen.h"

#include "core/localization/app_localization.h"
#include "navigation/app_router.h"
#include "navigation/route_names.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

HomeScreen::HomeScreen(QWidget *tabsOutlet, AppRouter *router, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HomeScreen"));
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    const struct
    {
        const char *key;
        const char *route;
    } tabs[] = {
        {"sideBar.general", routes::GeneralRoute},
        {"sideBar.myDevices", routes::MyDevicesRouterWrapperRoute},
        {"sideBar.employees", routes::EmployeesRouterWrapperRoute},
    };
    QPointer<AppRouter> r(router);
    for (const auto &tab : tabs) {
        const QString text = AppLocalization::translate(QString::fromLatin1(tab.key));
        auto *button = new QPushButton(text, this);
        button->setAccessibleName(text);
        const QString route = QString::fromLatin1(tab.route);
        connect(button, &QPushButton::clicked, this, [r, route] {
            if (r) {
                r->switchTab(route);
                r->resetNestedStack(route);
            }
        });
        bar->addWidget(button);
    }
    bar->addStretch(1);
    layout->addLayout(bar);
    if (tabsOutlet)
        layout->addWidget(tabsOutlet, 1);
}

} // namespace corvane
