#pragma once

#include "domain/employee/employee_status.h"
#include "features/employees/filters_widget.h"
#include "features/paged_list/paged_list_screen.h"

namespace corvane {

class AppRouter;
class EmployeesBloc;

// The root of the Employees tab: every employee's standing, filtered and paged.
class EmployeesScreen : public PagedListScreen<EmployeesBloc, domain::EmployeeStatus, FiltersWidget>
{
    Q_OBJECT

public:
    // The container is closed with the screen.
    EmployeesScreen(std::shared_ptr<EmployeesBloc> bloc, ui::PageNavigation navigation);
    static EmployeesScreen *create(AppRouter *router);
};

} // namespace corvane
