#include "navigation/dialog_overlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace corvane {

DialogOverlay::DialogOverlay(const Route &route, QWidget *content, QWidget *host)
    : QWidget(host)
    , m_route(route)
    , m_content(content)
    , m_host(host)
    , m_returnFocus(QApplication::focusWidget())
{
    setObjectName(QStringLiteral("dialogOverlay"));
    setAttribute(Qt::WA_NoSystemBackground);
    // It holds the keyboard for Escape when it opens, but it is no Tab stop of its own: Tab moves
    // among the dialog's controls.
    setFocusPolicy(Qt::ClickFocus);
    content->setParent(this);
    host->installEventFilter(this);
    setGeometry(host->rect());
    placeContent();
    content->show();
    show();
    raise();
    lockPageBeneath();
    setFocus();
}

DialogOverlay::~DialogOverlay()
{
    releasePageBeneath();
    // An awaiting caller must always learn that the dialog is gone.
    if (!m_finished) {
        m_finished = true;
        Q_EMIT closed(false, {});
    }
}

bool DialogOverlay::close(QWidget *contentOrChild, const QVariant &result)
{
    for (QWidget *w = contentOrChild; w; w = w->parentWidget()) {
        if (auto *overlay = qobject_cast<DialogOverlay *>(w)) {
            overlay->finish(true, result);
            return true;
        }
    }
    return false;
}

void DialogOverlay::finish(bool hasResult, const QVariant &result)
{
    if (m_finished)
        return;
    m_finished = true;
    // The page gets its focus order back, and its focus, before this overlay goes out of sight
    // (hiding the focused dialog would hand the focus to whichever widget comes next).
    releasePageBeneath();
    if (m_returnFocus && m_returnFocus->isVisible() && m_returnFocus->isEnabled())
        m_returnFocus->setFocus(Qt::OtherFocusReason);
    // Until it is deleted, nothing inside takes the focus back (a page's delayed first focus).
    setEnabled(false);
    hide();
    Q_EMIT closed(hasResult, result);
    deleteLater();
}

QColor DialogOverlay::barrierColor()
{
    return QColor(0, 0, 0, 138);
}

void DialogOverlay::lockPageBeneath()
{
    if (!m_host || m_locked)
        return;
    m_locked = true;
    QList<QWidget *> page = m_host->findChildren<QWidget *>();
    page.prepend(m_host);
    for (QWidget *w : std::as_const(page)) {
        if (!isBeneath(w) || w->focusPolicy() == Qt::NoFocus)
            continue;
        m_lockedPolicies.emplace_back(w, w->focusPolicy());
        w->setFocusPolicy(Qt::NoFocus);
    }
    // Widgets the page builds while the dialog is open, programmatic focus, keys that bubble up
    // from the dialog to the host, and the page's shortcuts are caught here.
    qApp->installEventFilter(this);
}

void DialogOverlay::releasePageBeneath()
{
    if (!m_locked)
        return;
    m_locked = false;
    qApp->removeEventFilter(this);
    for (const auto &[widget, policy] : m_lockedPolicies) {
        if (widget)
            widget->setFocusPolicy(policy);
    }
    m_lockedPolicies.clear();
}

bool DialogOverlay::isBeneath(const QObject *object) const
{
    const QWidget *widget = qobject_cast<const QWidget *>(object);
    if (!widget && object)
        widget = qobject_cast<const QWidget *>(object->parent()); // a shortcut or an action of a widget
    if (!widget || !m_host)
        return false;
    if (widget == this || isAncestorOf(widget))
        return false;
    return widget == m_host || m_host->isAncestorOf(widget);
}

void DialogOverlay::focusIntoDialog()
{
    // The overlay itself holds the focus when the dialog has no control that takes it.
    if (m_content) {
        for (QWidget *w = m_content->nextInFocusChain(); w && w != m_content; w = w->nextInFocusChain()) {
            if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }
    setFocus(Qt::OtherFocusReason);
}

bool DialogOverlay::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == parentWidget())
            setGeometry(parentWidget()->rect());
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
        if (m_locked && isBeneath(watched))
            return true;
        break;
    case QEvent::Show:
        // A control the page shows while the dialog is open joins the locked ones.
        if (m_locked && watched->isWidgetType() && isBeneath(watched)) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->focusPolicy() != Qt::NoFocus) {
                m_lockedPolicies.emplace_back(widget, widget->focusPolicy());
                widget->setFocusPolicy(Qt::NoFocus);
            }
        }
        break;
    case QEvent::FocusIn:
        if (m_locked && isBeneath(watched)) {
            // Deferred: focus moves are not made from inside another focus change.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_locked)
                        focusIntoDialog();
                },
                Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void DialogOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), barrierColor());
}

void DialogOverlay::mousePressEvent(QMouseEvent *event)
{
    // Presses on the page itself never reach here: the page or its children take them.
    if (!m_content || !m_content->geometry().contains(event->position().toPoint()))
        dismiss();
    event->accept();
}

void DialogOverlay::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DialogOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeContent();
}

void DialogOverlay::placeContent()
{
    if (!m_content)
        return;
    QSize size = m_content->sizeHint().expandedTo(m_content->minimumSizeHint());
    size = size.boundedTo(this->size());
    m_content->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

} // namespace corvane
