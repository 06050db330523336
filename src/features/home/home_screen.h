#pragma once

#include <QWidget>

namespace corvane {

class HomeScreen : public QWidget
{
    Q_OBJECT

public:
    explicit HomeScreen(QWidget *parent = nullptr);
};

} // namespace corvane
