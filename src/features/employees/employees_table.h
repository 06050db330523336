#pragma once

#include "domain/employee/employee_status.h"
#include "ui_kit/table/app_table_column.h"
#include "ui_kit/table/app_table_row.h"

namespace corvane {

// One employee; a tap opens their device history. Only the badge shows their standing: rows are
// never red here.
class EmployeeTableRow : public ui::AppTableDataRow<domain::EmployeeStatus>
{
public:
    using AppTableDataRow::AppTableDataRow;
    QList<ui::AppTableCell> buildCells() const override;
};

// Picture and names, status, e-mail, job title, unit, department, division, office address.
struct EmployeesTable
{
    static constexpr int minimumWidth = 1100;
    static constexpr int avatarDiameter = 32;

    static ui::AppTableHeader header();
    static ui::AppTableRows rows(const QList<domain::EmployeeStatus> &employees,
                                 std::function<void(const domain::EmployeeStatus &)> onTap);
    // The small picture when there is one, else the full one.
    static std::optional<QString> avatarAddress(const domain::User &user);
    // One address part a line.
    static QString officeLines(const std::optional<QString> &address);
};

} // namespace corvane
