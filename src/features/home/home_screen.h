#pragma once

#include <QWidget>

namespace corvane {

class AppRouter;

// The signed-in shell until the real one lands: one button per tab above the tabs outlet.
class HomeScreen : public QWidget
{
    Q_OBJECT

public:
    HomeScreen(QWidget *tabsOutlet, AppRouter *router, QWidget *parent = nullptr);
};

} // namespace corvane
