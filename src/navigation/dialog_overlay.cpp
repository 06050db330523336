#include "navigation/dialog_overlay.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace corvane {

DialogOverlay::DialogOverlay(const Route &route, QWidget *content, QWidget *host)
    : QWidget(host)
    , m_route(route)
    , m_content(content)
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
    setFocus();
}

DialogOverlay::~DialogOverlay()
{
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
    hide();
    Q_EMIT closed(hasResult, result);
    deleteLater();
}

QColor DialogOverlay::barrierColor()
{
    return QColor(0, 0, 0, 138);
}

bool DialogOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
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
