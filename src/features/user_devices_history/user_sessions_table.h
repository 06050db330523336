#pragma once

#include "domain/device/user_session_with_device.h"
#include "ui_kit/table/app_table_column.h"
#include "ui_kit/table/app_table_row.h"

namespace corvane {

// One session of a person with the device it ran on; insecure sessions stand out in light red.
class UserSessionTableRow : public ui::AppTableDataRow<domain::UserSessionWithDevice>
{
public:
    using AppTableDataRow::AppTableDataRow;
    QList<ui::AppTableCell> buildCells() const override;
    bool isInsecure() const override { return data().userSession.isInsecure(); }
};

// A person's sessions over all devices: the device's system and name first, then the session.
struct UserSessionsTable
{
    static constexpr int minimumWidth = 820;

    static ui::AppTableHeader header();
    static ui::AppTableRows rows(const QList<domain::UserSessionWithDevice> &sessions);
};

} // namespace corvane
