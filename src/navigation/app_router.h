#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QStackedWidget;
class QWidget;

namespace corvane {

// Builds the page of one route. The router owns the widget it returns.
using PageBuilder = std::function<QWidget *()>;
using PageTable = QHash<QString, PageBuilder>;

// Owns all navigation: the root stack, whose single page is one of the three zones.
class AppRouter : public QObject
{
    Q_OBJECT

public:
    explicit AppRouter(PageTable pages, QObject *parent = nullptr);
    ~AppRouter() override;

    // The root navigator's view. It is created on first use and lives as long as the router.
    QWidget *rootNavigator();
    // Replaces the whole root stack with the page of `routeName`.
    void replaceAll(const QString &routeName);
    QString currentRouteName() const;
    QWidget *currentPage() const;

Q_SIGNALS:
    void routeChanged(const QString &routeName);

private:
    PageTable m_pages;
    QPointer<QStackedWidget> m_stack;
    QString m_current;
};

// The two zone changes used across the system.
namespace AuthNavigation {
void goToAuthZone(AppRouter &router);
void goToNonAuthZone(AppRouter &router);
} // namespace AuthNavigation

} // namespace corvane
