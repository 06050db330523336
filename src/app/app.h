#pragma once

#include <QWidget>

namespace corvane {

class AppRouter;

// The root view: the router's root navigator with the popup layer over every routed page.
class App : public QWidget
{
    Q_OBJECT

public:
    explicit App(AppRouter &router, QWidget *parent = nullptr);
    ~App() override;

    // The one top-level window of the run, empty, titled with the program's display name: assistive
    // technology announces it as a frame by that title.
    static QWidget *createWindow();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_firstFramePainted = false;
};

} // namespace corvane
