#pragma once

#include "domain/device/device_info.h"
#include "ui_kit/controls/app_icon_widget.h"

namespace corvane::ui {

// The 28-pixel mark of a device's operating system; any system without its own mark shows a
// computer.
class OperatingSystemWidget : public AppIconWidget
{
    Q_OBJECT

public:
    explicit OperatingSystemWidget(domain::OperatingSystem system, QWidget *parent = nullptr);

    static AppIcon iconOf(domain::OperatingSystem system);
    static QString nameOf(domain::OperatingSystem system);
};

} // namespace corvane::ui
