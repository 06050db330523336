#pragma once

#include "domain/device/device.h"
#include "domain/device/device_session.h"
#include "ui_kit/table/app_table_cell.h"
#include "ui_kit/table/app_table_column.h"

namespace corvane {

// The look every list table shares: grey semi-bold headings, dark regular cells.
struct ListTableCells
{
    // A heading row of the given columns; titles are translation keys.
    static ui::AppTableHeader header(const QList<ui::AppTableColumn> &columns);
    static ui::AppTableColumn column(const char *titleKey, ui::AppTableColumnSize size,
                                     Qt::Alignment alignment = Qt::AlignLeft,
                                     std::optional<int> fixedWidth = std::nullopt);

    static ui::AppTableCell text(const QString &text);
    static ui::AppTableCell semiBoldText(const QString &text);
    // The operating system's mark, 28 pixels, centred.
    static ui::AppTableCell operatingSystem(domain::OperatingSystem system);
    // The device's name with its model below.
    static ui::AppTableCell nameAndModel(const domain::Device &device);

    // The five cells of a session: address, place (with the flag when its country code has one),
    // opened, closed and total time (both empty while it is open).
    static QList<ui::AppTableCell> session(const domain::DeviceSession &session);
};

} // namespace corvane
