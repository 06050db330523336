#pragma once

#include "domain/device/security_status.h"
#include "ui_kit/controls/app_icon_widget.h"
#include "ui_kit/table/app_table_cell.h"

namespace corvane::ui {

using SecurityStatus = domain::SecurityStatus;

// The status icon of the table rows: a green check, a red exclamation mark or a grey minus.
class SecureStatusWidget : public AppIconWidget
{
    Q_OBJECT

public:
    static constexpr int defaultSize = 24;

    explicit SecureStatusWidget(SecurityStatus status, int size = defaultSize, QWidget *parent = nullptr);

    static AppIcon icon(SecurityStatus status);
    static QColor color(SecurityStatus status);
    // The same icon as a painted table cell, centred.
    static AppTableCell cell(SecurityStatus status, int size = defaultSize);
};

} // namespace corvane::ui
