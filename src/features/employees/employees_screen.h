#pragma once

#include "core/streams/value_stream.h"
#include "domain/employee/employee_status.h"
#include "features/paged_list/paged_list_renderer.h"
#include "ui_kit/page/app_page_scaffold.h"

#include <memory>

namespace corvane {

class AppRouter;
class EmployeesBloc;
class FiltersWidget;
struct EmployeesState;

// The root of the Employees tab: every employee's standing, filtered and paged.
class EmployeesScreen : public ui::AppPageScaffold
{
    Q_OBJECT

public:
    // The container is closed with the screen.
    EmployeesScreen(std::shared_ptr<EmployeesBloc> bloc, ui::PageNavigation navigation);
    static EmployeesScreen *create(AppRouter *router);
    ~EmployeesScreen() override;

    PagedListForm *form() const { return m_form; }
    FiltersWidget *filters() const { return m_filters; }

private:
    struct Parts
    {
        PagedListForm *form;
        FiltersWidget *filters;
    };
    EmployeesScreen(std::shared_ptr<EmployeesBloc> bloc, Parts parts, ui::PageNavigation navigation);
    static Parts build(const std::shared_ptr<EmployeesBloc> &bloc);
    void render(const EmployeesState &state);

    std::shared_ptr<EmployeesBloc> m_bloc;
    PagedListForm *m_form;
    FiltersWidget *m_filters;
    PagedListRenderer<domain::EmployeeStatus> m_renderer;
    Subscription m_subscription;
};

} // namespace corvane
