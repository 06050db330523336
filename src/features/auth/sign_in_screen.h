#pragma once

#include <QWidget>

namespace corvane {

class SignInScreen : public QWidget
{
    Q_OBJECT

public:
    explicit SignInScreen(QWidget *parent = nullptr);
};

} // namespace corvane
