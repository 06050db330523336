#include "app/desktop/desktop_window_helper.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace corvane {

DesktopWindowHelper::DesktopWindowHelper(QWidget *window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
}

QCoro::Task<> DesktopWindowHelper::ensureInitialized()
{
    if (!m_window)
        co_return;
    m_window->winId(); // the native window, so its screen is known before it is shown
    m_window->installEventFilter(this);
    co_await preventClosing();
    co_await setCenter();
}

QCoro::Task<> DesktopWindowHelper::preventClosing()
{
    m_preventClose = true;
    QApplication::setQuitOnLastWindowClosed(false);
    co_return;
}

QCoro::Task<> DesktopWindowHelper::setCenter()
{
    if (!m_window)
        co_return;
    QScreen *screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        co_return;
    const QRect centred =
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, m_window->size(), screen->availableGeometry());
    m_window->move(centred.topLeft());
    co_return;
}

QCoro::Task<> DesktopWindowHelper::setSizes()
{
    setMinWindowSize();
    setPreferableWindowSize();
    co_return;
}

void DesktopWindowHelper::setMinWindowSize()
{
    if (m_window)
        m_window->setMinimumSize(minimumSize);
}

void DesktopWindowHelper::setPreferableWindowSize()
{
    if (!m_window)
        return;
    m_window->resize(preferredSize);
    // The window keeps its top-left corner, centred for its earlier size; when that would put part
    // of it beyond the screen, pull it back inside so no edge (or the title bar) is out of reach.
    QScreen *screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    QPoint topLeft = m_window->pos();
    topLeft.setX(std::max(available.left(), std::min(topLeft.x(), available.right() + 1 - preferredSize.width())));
    topLeft.setY(std::max(available.top(), std::min(topLeft.y(), available.bottom() + 1 - preferredSize.height())));
    if (topLeft != m_window->pos())
        m_window->move(topLeft);
}

void DesktopWindowHelper::onWindowClose()
{
    if (!m_window)
        return;
    if (QWidget *focused = m_window->focusWidget())
        focused->clearFocus();
    m_window->clearFocus();
}

bool DesktopWindowHelper::eventFilter(QObject *watched, QEvent *event)
{
    // While the application itself is shutting down the window may close.
    if (watched == m_window && event->type() == QEvent::Close && m_preventClose && !QCoreApplication::closingDown()) {
        event->ignore();
        onWindowClose();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace corvane
