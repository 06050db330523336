#include "ui_kit/menu/menu_modal_layer.h"

#include "core/ui_requests/route_changes.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

namespace corvane::ui {

MenuModalLayer *MenuModalLayer::open(QWidget *anchor, QWidget *card, const MenuCardMetrics &metrics, MenuLayerLook look)
{
    QWidget *window = anchor->window();
    auto *layer = new MenuModalLayer(anchor, card, metrics, std::move(look), window);
    layer->show();
    layer->raise();
    card->setFocus(Qt::PopupFocusReason);
    // The card's first control takes the keyboard; Tab moves on from there.
    if (QWidget *first = card->nextInFocusChain(); first && card->isAncestorOf(first))
        first->setFocus(Qt::PopupFocusReason);
    return layer;
}

MenuModalLayer::MenuModalLayer(QWidget *anchor, QWidget *card, const MenuCardMetrics &metrics, MenuLayerLook look,
                               QWidget *window)
    : QWidget(window)
    , m_anchor(anchor)
    , m_card(card)
    , m_metrics(metrics)
    , m_look(std::move(look))
{
    setObjectName(QStringLiteral("MenuModalLayer"));
    setAttribute(Qt::WA_NoSystemBackground);
    // Not a tab stop of its own: the keyboard moves among the card's controls.
    setFocusPolicy(Qt::ClickFocus);
    card->setParent(this);
    card->show();
    window->installEventFilter(this);
    card->installEventFilter(this);
    anchor->installEventFilter(this);
    // The anchor is already half gone when this arrives: it is not touched again.
    connect(anchor, &QObject::destroyed, this, [this] {
        m_anchor.clear();
        finish(false);
    });
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &MenuModalLayer::close);
    relayout();
}

std::optional<QRect> MenuModalLayer::anchorRect(const QWidget *anchor)
{
    if (!anchor || !anchor->isVisible() || anchor->size().isEmpty())
        return std::nullopt;
    return QRect(anchor->mapTo(anchor->window(), QPoint(0, 0)), anchor->size());
}

void MenuModalLayer::relayout()
{
    QWidget *window = parentWidget();
    setGeometry(window->rect());
    if (!m_card)
        return;
    m_placement = placeMenu(anchorRect(m_anchor), window->size(), m_metrics);
    resizeCard();
}

void MenuModalLayer::resizeCard()
{
    if (!m_card)
        return;
    // The card keeps the place it was given; only its size follows its content. An anchor that
    // grows while the card is open (a filter field naming the ticked options) must not drag it.
    const QSize size = m_card->sizeHint().boundedTo(m_card->maximumSize());
    m_card->setGeometry(m_placement.place(size, parentWidget()->size()));
    // The shadow is the layer's painting: the old one must not stay behind.
    update();
}

void MenuModalLayer::close()
{
    finish(true);
}

void MenuModalLayer::dismiss()
{
    finish(false);
}

void MenuModalLayer::closeAll(QWidget *window)
{
    if (!window)
        return;
    for (MenuModalLayer *layer : window->findChildren<MenuModalLayer *>(Qt::FindDirectChildrenOnly))
        layer->close();
}

void MenuModalLayer::closeAllOnRouteChange(RouteChanges &routes)
{
    routes.onRouteChanged([&routes] { closeAll(routes.routedWindow()); });
}

void MenuModalLayer::finish(bool returnFocus)
{
    if (m_closed)
        return;
    m_closed = true;
    hide();
    if (returnFocus && m_anchor && m_anchor->isVisible())
        m_anchor->setFocus(Qt::OtherFocusReason);
    Q_EMIT closed();
    // Later, not now: the press that closes the layer may still be running inside the card.
    deleteLater();
}

bool MenuModalLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        relayout();
    if (watched == m_anchor && event->type() == QEvent::Hide)
        finish(false);
    if (watched == m_card && event->type() == QEvent::LayoutRequest)
        QMetaObject::invokeMethod(this, &MenuModalLayer::resizeCard, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

bool MenuModalLayer::event(QEvent *event)
{
    // The card asks its parent for a new geometry when its content changes size.
    if (event->type() == QEvent::LayoutRequest)
        resizeCard();
    return QWidget::event(event);
}

void MenuModalLayer::mousePressEvent(QMouseEvent *event)
{
    // Presses inside the card reach the card's own controls; anything else lands here.
    if (!m_card || !m_card->geometry().contains(event->position().toPoint()))
        close();
    event->accept();
}

void MenuModalLayer::paintEvent(QPaintEvent *)
{
    // No dimming: like the platform's own pop-up menus, only the card's shadow marks it out.
    if (!m_card || !m_look.shadow)
        return;
    QPainter p(this);
    paintBoxShadow(p, QRectF(m_card->geometry()), m_look.radius, *m_look.shadow);
}

void MenuModalLayer::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace corvane::ui
