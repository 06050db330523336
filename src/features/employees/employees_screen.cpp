/*
 * Assembles the Employees screen from the shared paged list screen, the employee table's header
 * and rows, and the filter row. One bloc serves all three: the base receives it directly, while
 * row presses and filter controls reach it through weak pointers. A picture that finishes loading
 * repaints the table without rebuilding its rows.
 */
#include "features/employees/employees_screen.h"

#include "features/employees/employees_bloc.h"
#include "features/employees/employees_table.h"
#include "features/paged_list/nested_stack_navigation.h"
#include "navigation/routes.h"
#include "ui_kit/images/network_image_cache.h"
#include "ui_kit/table/app_table_view.h"

namespace corvane {

namespace {
PagedListConfig config()
{
    PagedListConfig config;
    config.header = EmployeesTable::header();
    config.minimumTableWidth = EmployeesTable::minimumWidth;
    config.errorIcon = ui::AppIcons::person();
    config.emptyIcon = ui::AppIcons::person();
    return config;
}
constexpr PagedListTexts kTexts{"employees.errorPage.description", "employees.errorPage.buttonTitle",
                                "employees.emptyPage.description"};

// A row's press opens that employee's history.
PagedListRenderer<domain::EmployeeStatus>::RowsBuilder rowsOf(std::weak_ptr<EmployeesBloc> weak)
{
    // Both lambdas hold the bloc weakly, so rows never keep it alive and a press after it is gone
    // does nothing.
    return [weak](const QList<domain::EmployeeStatus> &employees) {
        return EmployeesTable::rows(employees, [weak](const domain::EmployeeStatus &employee) {
            if (auto b = weak.lock())
                b->selectEmployeeAction(employee.user.id);
        });
    };
}
} // namespace

// The connection below names this screen as its context, so Qt drops it with the screen although
// the shared cache lives on.
EmployeesScreen::EmployeesScreen(std::shared_ptr<EmployeesBloc> bloc, ui::PageNavigation navigation)
    : PagedListScreen(bloc, config(), kTexts, rowsOf(bloc), std::move(navigation), new FiltersWidget(bloc))
{
    setObjectName(QStringLiteral("EmployeesScreen"));
    // Pictures arrive after the rows: repaint the rows when one does.
    connect(&ui::NetworkImageCache::instance(), &ui::NetworkImageCache::loaded, this,
            [this] { form()->content()->table()->view()->viewport()->update(); });
}

EmployeesScreen *EmployeesScreen::create(AppRouter *router)
{
    // Navigation is tied to the wrapper route because that route's page is the nested stack
    // holding this screen.
    return new EmployeesScreen(
        EmployeesBloc::create(),
        nestedStackNavigation(router, QString::fromLatin1(routes::EmployeesRouterWrapperRoute.name)));
}

} // namespace corvane
