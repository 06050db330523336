#pragma once

#include "domain/device/device_status.h"
#include "ui_kit/table/app_table_column.h"
#include "ui_kit/table/app_table_row.h"

namespace corvane {

// One of the user's devices; a tap opens its history. A device judged insecure stands out in light red.
class DeviceTableRow : public ui::AppTableDataRow<domain::DeviceStatus>
{
public:
    using AppTableDataRow::AppTableDataRow;
    QList<ui::AppTableCell> buildCells() const override;
    bool isInsecure() const override { return data().isNowInsecure(); }
};

// The user's devices: system, name and model, status, serial number, added, last updated.
struct DeviceTable
{
    static constexpr int minimumWidth = 750;

    static ui::AppTableHeader header();
    static ui::AppTableRows rows(const QList<domain::DeviceStatus> &devices,
                                 std::function<void(const domain::DeviceStatus &)> onTap);
};

} // namespace corvane
