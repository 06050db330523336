#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSize>

class QWidget;

namespace corvane {

// Prepares the one window of the program and is its one event listener: fixed minimum and
// preferred sizes, centred, and a close button that only takes the focus away, because the
// program is meant to keep running.
class DesktopWindowHelper : public QObject
{
    Q_OBJECT

public:
    static constexpr QSize minimumSize{1000, 800};
    static constexpr QSize preferredSize{1300, 800};

    explicit DesktopWindowHelper(QWidget *window, QObject *parent = nullptr);

    // Native window created, this helper listening to it, closing prevented, window centred.
    QCoro::Task<> ensureInitialized();
    // From now on a close request is turned into onWindowClose() and the last window closing no
    // longer ends the program.
    QCoro::Task<> preventClosing();
    // Centres the window on its screen at its current size.
    QCoro::Task<> setCenter();
    // Minimum size, then preferred size.
    QCoro::Task<> setSizes();
    void setMinWindowSize();
    // Keeps the window's top-left corner.
    void setPreferableWindowSize();

    // The reaction to a close request: the window loses the keyboard focus; it stays open.
    void onWindowClose();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    bool m_preventClose = false;
};

} // namespace corvane
