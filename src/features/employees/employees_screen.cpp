#include "features/employees/employees_screen.h"

#include "core/localization/app_localization.h"
#include "features/employees/employees_bloc.h"
#include "features/employees/employees_table.h"
#include "features/employees/filters_widget.h"
#include "features/paged_list/nested_stack_navigation.h"
#include "features/paged_list/paged_list_screen.h"
#include "navigation/routes.h"
#include "ui_kit/images/network_image_cache.h"
#include "ui_kit/table/app_table_view.h"

namespace corvane {

EmployeesScreen::Parts EmployeesScreen::build(const std::shared_ptr<EmployeesBloc> &bloc)
{
    std::weak_ptr<EmployeesBloc> weak = bloc;
    auto *filters = new FiltersWidget(weak);
    PagedListConfig config;
    config.header = EmployeesTable::header();
    config.minimumTableWidth = EmployeesTable::minimumWidth;
    config.errorIcon = ui::AppIcons::person();
    config.emptyIcon = ui::AppIcons::person();
    bindPagedList(
        config, weak,
        {"employees.errorPage.description", "employees.errorPage.buttonTitle", "employees.emptyPage.description"});
    config.filters = filters;
    return Parts{new PagedListForm(std::move(config)), filters};
}

EmployeesScreen::EmployeesScreen(std::shared_ptr<EmployeesBloc> bloc, ui::PageNavigation navigation)
    : EmployeesScreen(bloc, build(bloc), std::move(navigation))
{
}

EmployeesScreen::EmployeesScreen(std::shared_ptr<EmployeesBloc> bloc, Parts parts, ui::PageNavigation navigation)
    : ui::AppPageScaffold(parts.form, true, std::move(navigation))
    , m_bloc(std::move(bloc))
    , m_form(parts.form)
    , m_filters(parts.filters)
    , m_renderer(parts.form, parts.filters->dateFilter(), [this](const QList<domain::EmployeeStatus> &employees) {
        std::weak_ptr<EmployeesBloc> weak = m_bloc;
        return EmployeesTable::rows(employees, [weak](const domain::EmployeeStatus &employee) {
            if (auto b = weak.lock())
                b->selectEmployeeAction(employee.user.id);
        });
    })
{
    setObjectName(QStringLiteral("EmployeesScreen"));
    // Pictures arrive after the rows: repaint the rows when one does.
    connect(&ui::NetworkImageCache::instance(), &ui::NetworkImageCache::loaded, this,
            [this] { m_form->content()->table()->view()->viewport()->update(); });
    m_subscription = m_bloc->states().subscribe([this](const EmployeesState &state) { render(state); });
}

EmployeesScreen *EmployeesScreen::create(AppRouter *router)
{
    return new EmployeesScreen(
        EmployeesBloc::create(),
        nestedStackNavigation(router, QString::fromLatin1(routes::EmployeesRouterWrapperRoute.name)));
}

EmployeesScreen::~EmployeesScreen()
{
    m_subscription.cancel();
    m_bloc->close();
}

void EmployeesScreen::render(const EmployeesState &state)
{
    // The filter row stands only once the options are known.
    m_filters->setVisible(state.filtersState.has_value());
    if (state.filtersState)
        m_filters->setFilters(*state.filtersState);
    m_renderer.render(state);
}

} // namespace corvane
