/*
 * Describes the columns of the device sessions table and turns sessions into its rows. Cells come
 * from ListTableCells::session() and columns from header(), so the order of the two has to be kept
 * in step.
 */
#include "features/device_history/device_sessions_table.h"

#include "features/paged_list/list_table_cells.h"

namespace corvane {

QList<ui::AppTableCell> DeviceSessionTableRow::buildCells() const
{
    return ListTableCells::session(data());
}

ui::AppTableHeader DeviceSessionsTable::header()
{
    using Size = ui::AppTableColumnSize;
    // The first column alone passes an alignment and a fourth argument; the others take the
    // defaults of column().
    return ListTableCells::header(
        {ListTableCells::column("deviceHistory.table.headers.ip", Size::medium, Qt::AlignLeft, 120),
         ListTableCells::column("deviceHistory.table.headers.location", Size::large),
         ListTableCells::column("deviceHistory.table.headers.opened", Size::medium),
         ListTableCells::column("deviceHistory.table.headers.closed", Size::medium),
         ListTableCells::column("deviceHistory.table.headers.totalTime", Size::small)});
}

ui::AppTableRows DeviceSessionsTable::rows(const QList<domain::DeviceSession> &sessions)
{
    ui::AppTableRows rows;
    // One row per session in the order received, so an empty list gives no rows.
    rows.reserve(sessions.size());
    for (const domain::DeviceSession &session : sessions)
        rows.push_back(std::make_shared<DeviceSessionTableRow>(session));
    return rows;
}

} // namespace corvane
