/*
 * Turns the user's devices into what the table shows: a heading of six columns and one row object
 * per device, which builds six cells from its record. Heading and cells are matched by position,
 * so a column added, removed or moved in one has to change in the other too.
 */
#include "features/my_devices/device_table.h"

#include "core/utils/date_time_utils.h"
#include "features/paged_list/list_table_cells.h"
#include "ui_kit/table/secure_status_widget.h"

namespace corvane {

QList<ui::AppTableCell> DeviceTableRow::buildCells() const
{
    const domain::Device &device = data().device;
    // The status comes from the record around the device, the other cells from the device itself.
    return {ListTableCells::operatingSystem(device.system),
            ListTableCells::nameAndModel(device),
            ui::SecureStatusWidget::cell(data().securityStatus),
            ListTableCells::text(device.serialNumber),
            ListTableCells::semiBoldText(DateTimeUtils::format(device.addedDate, DateFormatType::dateTimeShort)),
            ListTableCells::semiBoldText(DateTimeUtils::format(device.lastUpdated, DateFormatType::dateTimeShort))};
}

ui::AppTableHeader DeviceTable::header()
{
    using Size = ui::AppTableColumnSize;
    return ListTableCells::header(
        {ListTableCells::column("myDevices.table.headers.os", Size::small, Qt::AlignHCenter, 48),
         ListTableCells::column("myDevices.table.headers.nameAndModel", Size::large),
         ListTableCells::column("myDevices.table.headers.status", Size::small, Qt::AlignHCenter, 70),
         ListTableCells::column("myDevices.table.headers.serialNumber", Size::medium),
         ListTableCells::column("myDevices.table.headers.addedDate", Size::medium),
         ListTableCells::column("myDevices.table.headers.lastUpdated", Size::medium)});
}

ui::AppTableRows DeviceTable::rows(const QList<domain::DeviceStatus> &devices,
                                   std::function<void(const domain::DeviceStatus &)> onTap)
{
    ui::AppTableRows rows;
    rows.reserve(devices.size());
    // The handler is passed on without being moved, since the next row needs it too. An empty list
    // gives no rows.
    for (const domain::DeviceStatus &device : devices)
        rows.push_back(std::make_shared<DeviceTableRow>(device, onTap));
    return rows;
}

} // namespace corvane
