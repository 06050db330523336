#pragma once

#include "ui_kit/theme/app_icon.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace corvane::ui {

// A full-page picture with a text, and a button when both its label and its action are given: the
// empty and error pages of the list screens.
class PageState : public QWidget
{
    Q_OBJECT

public:
    PageState(AppIcon icon, const QString &title, std::optional<QString> buttonLabel = std::nullopt,
              std::function<void()> onButton = {}, QWidget *parent = nullptr);

    static constexpr int iconSize = 100;
    static constexpr int gap = 20;
};

} // namespace corvane::ui
