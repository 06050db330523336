#pragma once

#include <QWidget>

namespace corvane::ui {

// Two elements at the two ends of a bar with a soft shadow above it.
class BottomBar : public QWidget
{
    Q_OBJECT

public:
    BottomBar(QWidget *left, QWidget *right, QWidget *parent = nullptr);
};

} // namespace corvane::ui
