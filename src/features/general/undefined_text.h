#pragma once

#include "ui_kit/controls/app_label.h"

#include <optional>

namespace corvane {

// A value of the General screen's card, or "Undefined" when the server has not told it.
class UndefinedText : public ui::AppLabel
{
    Q_OBJECT

public:
    explicit UndefinedText(const std::optional<QString> &value, QWidget *parent = nullptr);

    void setValue(const std::optional<QString> &value);
    // The text a value is shown as.
    static QString textOf(const std::optional<QString> &value);
};

} // namespace corvane
