#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace corvane::ui {

class AnimationController;

// The slot of one popup in the list: the card with 16 × 8 padding, growing and sliding in as its
// transition runs 0 → 1 and out as it runs back. A live item (one still in the stack) also reacts
// to the pointer: holding it pauses the popup's lifetime, a swipe to the right dismisses it, a swipe
// to the left springs back.
class PopupAlertItemWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int horizontalPadding = 16;
    static constexpr int verticalPadding = 8;
    static constexpr int transitionMs = 300;
    // How far a swipe must carry the card (as a share of the item's width) to dismiss it, how fast
    // a fling must be, and how long the card takes to leave or spring back.
    static constexpr double dismissThreshold = 0.4;
    static constexpr double flingVelocity = 700.0;
    static constexpr int swipeMs = 200;

    struct LiveActions
    {
        std::function<void()> pauseTimer;
        std::function<void()> startTimer;
        // The swipe has carried the card away: remove it without a second animation.
        std::function<void()> dismissed;
    };

    PopupAlertItemWidget(QString uuid, QWidget *card, LiveActions actions, QWidget *parent = nullptr);
    ~PopupAlertItemWidget() override;

    const QString &uuid() const { return m_uuid; }
    bool isLive() const { return m_live; }
    QWidget *card() const { return m_card; }
    // The insertion/removal value: 0 = not there, 1 = in place.
    AnimationController &transition() const { return *m_transition; }
    // The swipe's progress: the card's offset to the right as a share of the item's width.
    AnimationController &swipe() const { return *m_swipe; }

    // Runs the insertion (or shows the item in place at once).
    void insert(bool animated);
    // Leaves the stack: no more pointer handling, `look` (or nothing at all) shown while the item
    // animates out, then the item deletes itself.
    void remove(QWidget *look);

    // Height of the slot as it stands.
    int currentHeight() const;
    int naturalHeight() const;
    // Where the card is, in this item's coordinates.
    QRect cardGeometry() const;

    static double heightFactor(double transition);
    // The card's shift to the right as a share of the item's width.
    static double slideFactor(double transition);

Q_SIGNALS:
    // The slot's height or the card's place changed.
    void geometryChanged();
    void removed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeCard();
    void settleSwipe(double velocity);

    QString m_uuid;
    QPointer<QWidget> m_card;
    LiveActions m_actions;
    bool m_live = true;
    AnimationController *m_transition = nullptr;
    AnimationController *m_swipe = nullptr;
    // After a dismissing swipe the slot closes before the item is removed.
    AnimationController *m_collapse = nullptr;
    bool m_tracking = false;
    bool m_swiping = false;
    qreal m_pressX = 0;
    qreal m_lastX = 0;
    quint64 m_lastTime = 0;
    double m_velocity = 0;
    int m_naturalHeight = 0;
};

} // namespace corvane::ui
