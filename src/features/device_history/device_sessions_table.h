#pragma once

#include "domain/device/device_session.h"
#include "ui_kit/table/app_table_column.h"
#include "ui_kit/table/app_table_row.h"

namespace corvane {

// One session of a device; insecure sessions stand out in light red.
class DeviceSessionTableRow : public ui::AppTableDataRow<domain::DeviceSession>
{
public:
    using AppTableDataRow::AppTableDataRow;
    QList<ui::AppTableCell> buildCells() const override;
    bool isInsecure() const override { return data().isInsecure(); }
};

// The sessions of one device: address, place, opened, closed, total time. Rows are not tappable.
struct DeviceSessionsTable
{
    static constexpr int minimumWidth = 650;

    static ui::AppTableHeader header();
    static ui::AppTableRows rows(const QList<domain::DeviceSession> &sessions);
};

} // namespace corvane
