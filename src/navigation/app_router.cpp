#include "navigation/app_router.h"

#include "navigation/route_names.h"

#include <QLoggingCategory>
#include <QStackedWidget>

Q_LOGGING_CATEGORY(lcRouter, "corvane.router")

namespace corvane {

AppRouter::AppRouter(PageTable pages, QObject *parent) : QObject(parent), m_pages(std::move(pages)) {}

AppRouter::~AppRouter()
{
    delete m_stack.data();
}

QWidget *AppRouter::rootNavigator()
{
    if (!m_stack) {
        m_stack = new QStackedWidget;
        m_stack->setObjectName(QStringLiteral("rootNavigator"));
    }
    return m_stack;
}

void AppRouter::replaceAll(const QString &routeName)
{
    const auto builder = m_pages.constFind(routeName);
    if (builder == m_pages.constEnd()) {
        qCWarning(lcRouter).noquote() << "no page for route" << routeName;
        return;
    }
    rootNavigator();
    // Zone changes replace the whole stack: there is no way back to the previous zone.
    while (m_stack->count() > 0) {
        QWidget *old = m_stack->widget(0);
        m_stack->removeWidget(old);
        old->deleteLater();
    }
    QWidget *page = (*builder)();
    page->setProperty("routeName", routeName);
    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
    m_current = routeName;
    Q_EMIT routeChanged(routeName);
}

QString AppRouter::currentRouteName() const
{
    return m_current;
}

QWidget *AppRouter::currentPage() const
{
    return m_stack ? m_stack->currentWidget() : nullptr;
}

namespace AuthNavigation {
void goToAuthZone(AppRouter &router)
{
    router.replaceAll(QString::fromLatin1(routes::HomeRoute));
}
void goToNonAuthZone(AppRouter &router)
{
    router.replaceAll(QString::fromLatin1(routes::SignInRoute));
}
} // namespace AuthNavigation

} // namespace corvane
