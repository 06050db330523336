#pragma once

#include <QWidget>

namespace corvane {

// Shown at start while the pre-auth services come up; then it leads to the right zone.
class SplashScreen : public QWidget
{
    Q_OBJECT

public:
    explicit SplashScreen(QWidget *parent = nullptr);
};

} // namespace corvane
