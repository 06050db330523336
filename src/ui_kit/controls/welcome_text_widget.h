#pragma once

#include <QWidget>

namespace corvane::ui {

// The logo over the welcome headline of the sign-in and splash pages.
class WelcomeTextWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WelcomeTextWidget(QWidget *parent = nullptr);
};

} // namespace corvane::ui
