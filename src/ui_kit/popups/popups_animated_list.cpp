#include "ui_kit/popups/popups_animated_list.h"

#include "ui_kit/popups/popup_alert_item_widget.h"

#include <QRegion>
#include <QWheelEvent>

#include <algorithm>

namespace corvane::ui {

PopupsAnimatedList::PopupsAnimatedList(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("popupsAnimatedList"));
    setAttribute(Qt::WA_NoSystemBackground);
}

PopupsAnimatedList::~PopupsAnimatedList()
{
    // The items go with this widget; their going must not lay out a list that is half destroyed.
    for (PopupAlertItemWidget *item : items())
        item->disconnect(this);
}

void PopupsAnimatedList::insertItem(PopupAlertItemWidget *item)
{
    item->setParent(this);
    m_items.prepend(Slot{item, item});
    connect(item, &PopupAlertItemWidget::geometryChanged, this, &PopupsAnimatedList::relayout);
    connect(item, &QObject::destroyed, this, [this](QObject *gone) {
        m_items.removeIf([gone](const Slot &slot) { return slot.object == gone; });
        relayout();
    });
    item->show();
    relayout();
}

QList<PopupAlertItemWidget *> PopupsAnimatedList::items() const
{
    QList<PopupAlertItemWidget *> out;
    out.reserve(m_items.size());
    for (const Slot &slot : m_items)
        out << slot.item;
    return out;
}

int PopupsAnimatedList::contentHeight() const
{
    int h = 0;
    for (PopupAlertItemWidget *item : items())
        h += item->currentHeight();
    return h + 2 * verticalPadding;
}

int PopupsAnimatedList::heightFor(int available) const
{
    return std::max(0, std::min(contentHeight(), available));
}

void PopupsAnimatedList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void PopupsAnimatedList::wheelEvent(QWheelEvent *event)
{
    const int before = m_scroll;
    m_scroll -= event->angleDelta().y() / 2;
    relayout();
    if (m_scroll == before)
        event->ignore();
}

void PopupsAnimatedList::relayout()
{
    m_scroll = std::clamp(m_scroll, 0, std::max(0, contentHeight() - height()));
    int y = verticalPadding - m_scroll;
    QRegion cards;
    for (PopupAlertItemWidget *item : items()) {
        const int h = item->currentHeight();
        item->setGeometry(0, y, listWidth, h);
        if (item->card()) {
            // The part of the card the item shows; it may be cut by the slot or by the list.
            const QRect card = item->cardGeometry().translated(item->pos()) & QRect(0, y, listWidth, h);
            cards += card & rect();
        }
        y += h;
    }
    // Nothing but the cards may keep the pointer from the page (the mask also limits painting, which
    // is why the stack paints the cards' shadows underneath). An empty region would mean no mask at
    // all, hence the stand-in outside the widget.
    setMask(cards.isEmpty() ? QRegion(-1, -1, 1, 1) : cards);
    Q_EMIT contentChanged();
}

} // namespace corvane::ui
