#pragma once

#include "ui_kit/menu/menu_placement.h"
#include "ui_kit/theme/box_shadow.h"

#include <QPointer>
#include <QWidget>

namespace corvane {
class RouteChanges;
}

namespace corvane::ui {

// What the layer draws behind its card: the card's shadow.
struct MenuLayerLook
{
    std::optional<BoxShadow> shadow;
    qreal radius = 0;
};

// The modal layer a floating card lives in while it is open: it covers the whole window, takes every
// press, and closes on a press outside the card or on Escape. The card is placed by the menu placement
// rule from its anchor when it opens and re-placed only when the window changes size. The keyboard focus moves into the
// card and returns to the anchor when the layer closes. The layer deletes itself once closed.
//
// The layer lives no longer than its anchor: it closes when the anchor is hidden (its page left the
// screen) or destroyed, so a card never floats over a page it does not belong to and no press can
// reach an owner that is gone.
class MenuModalLayer : public QWidget
{
    Q_OBJECT

public:
    // Opens `card` (reparented to the layer) for `anchor`; answers the layer, already shown.
    static MenuModalLayer *open(QWidget *anchor, QWidget *card, const MenuCardMetrics &metrics,
                                MenuLayerLook look = {});

    QWidget *card() const { return m_card; }
    const MenuPlacement &placement() const { return m_placement; }
    void close();
    // Closes without handing the keyboard back: the anchor is going away.
    void dismiss();

    // Closes every layer open in `window` (the page under them is changing).
    static void closeAll(QWidget *window);
    // From now on every route change (a zone, a tab, a stack's page) closes the layers open over
    // the routed window.
    static void closeAllOnRouteChange(RouteChanges &routes);

    // The anchor's rectangle in its window's coordinates, or nothing while it is not laid out.
    static std::optional<QRect> anchorRect(const QWidget *anchor);

Q_SIGNALS:
    void closed();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    MenuModalLayer(QWidget *anchor, QWidget *card, const MenuCardMetrics &metrics, MenuLayerLook look, QWidget *window);
    void relayout();
    void finish(bool returnFocus);
    void resizeCard();

    QPointer<QWidget> m_anchor;
    QPointer<QWidget> m_card;
    MenuCardMetrics m_metrics;
    MenuLayerLook m_look;
    MenuPlacement m_placement;
    bool m_closed = false;
};

} // namespace corvane::ui
