/*
 * Describes the columns of the sessions table and makes a row for each session. Header and cells
 * are matched by position alone, so `header` and `buildCells` have to change together.
 */
#include "features/user_devices_history/user_sessions_table.h"

#include "features/paged_list/list_table_cells.h"

namespace corvane {

QList<ui::AppTableCell> UserSessionTableRow::buildCells() const
{
    QList<ui::AppTableCell> cells{ListTableCells::operatingSystem(data().device.system),
                                  ListTableCells::nameAndModel(data().device)};
    // The first two cells describe the device; this call has to fill the remaining five columns,
    // from the address to the total time, to reach the header's seven.
    cells << ListTableCells::session(data().userSession);
    return cells;
}

ui::AppTableHeader UserSessionsTable::header()
{
    using Size = ui::AppTableColumnSize;
    return ListTableCells::header(
        {ListTableCells::column("userDevicesHistory.table.headers.os", Size::small, Qt::AlignHCenter, 48),
         ListTableCells::column("userDevicesHistory.table.headers.nameAndModel", Size::large),
         ListTableCells::column("userDevicesHistory.table.headers.ip", Size::medium, Qt::AlignLeft, 120),
         ListTableCells::column("userDevicesHistory.table.headers.location", Size::large),
         ListTableCells::column("userDevicesHistory.table.headers.opened", Size::medium),
         ListTableCells::column("userDevicesHistory.table.headers.closed", Size::medium),
         ListTableCells::column("userDevicesHistory.table.headers.totalTime", Size::small)});
}

ui::AppTableRows UserSessionsTable::rows(const QList<domain::UserSessionWithDevice> &sessions)
{
    ui::AppTableRows rows;
    rows.reserve(sessions.size());
    // Rows keep the order of the sessions, and an empty list gives no rows.
    for (const domain::UserSessionWithDevice &session : sessions)
        rows.push_back(std::make_shared<UserSessionTableRow>(session));
    return rows;
}

} // namespace corvane
