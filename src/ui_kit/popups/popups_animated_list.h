#pragma once

#include <QWidget>

namespace corvane::ui {

class PopupAlertItemWidget;

// The column of popup slots, newest on top, 350 wide with 8 pixels above and below. It is as tall as
// its content up to the height it is given and scrolls (wheel) beyond that. Only the cards take the
// pointer; the padding and the gaps between cards let it through to the page below.
class PopupsAnimatedList : public QWidget
{
    Q_OBJECT

public:
    static constexpr int listWidth = 350;
    static constexpr int verticalPadding = 8;

    explicit PopupsAnimatedList(QWidget *parent = nullptr);
    ~PopupsAnimatedList() override;

    // Puts the item in the top slot.
    void insertItem(PopupAlertItemWidget *item);
    // Every item shown, live or leaving, top to bottom.
    QList<PopupAlertItemWidget *> items() const;
    int contentHeight() const;
    // The list's height for the room it has.
    int heightFor(int available) const;
    int scrollOffset() const { return m_scroll; }

Q_SIGNALS:
    // Items moved, grew or went: the owner re-places the list and repaints what depends on it.
    void contentChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void relayout();

    // Both addresses are taken while the item is whole: when it goes, it is known by its QObject
    // address alone, since by then it is no longer a PopupAlertItemWidget (no cast may reach it).
    struct Slot
    {
        PopupAlertItemWidget *item;
        const QObject *object;
    };
    QList<Slot> m_items;
    int m_scroll = 0;
};

} // namespace corvane::ui
