#pragma once

#include "core/ui_requests/popup_notification.h"
#include "ui_kit/theme/box_shadow.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace corvane::ui {

class AnimationController;
class PausableTimer;
class PopupAlertItemWidget;
class PopupsAnimatedList;
class TimerClock;

// The generic popup stack: draws its child (the page) and, over its right edge, a panel with a
// remove-all control and the animated list of notifications, newest on top. Each notification has a
// lifetime timer that stands still while the card is held or swiped. The panel slides in with the
// first notification and out with the last.
//
// The record type is the owner's: the stack keeps each as a shared `Notification` and hands it back
// to the card builder, which knows its real type.
class PopupNotificationStack : public QWidget
{
    Q_OBJECT

public:
    static constexpr int animationMs = 300;

    using CloseAction = std::function<void()>;
    // Builds the card of a notification; without a close action the card is the look of an item
    // that is leaving.
    using CardBuilder = std::function<QWidget *(const Notification &, std::optional<CloseAction>)>;
    using RemoveAllBuilder = std::function<QWidget *(std::function<void()> removeAll)>;

    struct Look
    {
        // Painted under each card and under the remove-all control (the controls do not paint their
        // own, so that only the controls themselves take the pointer).
        BoxShadow cardShadow;
        qreal cardRadius = 0;
        BoxShadow removeAllShadow;
        qreal removeAllRadius = 0;
    };

    PopupNotificationStack(CardBuilder cardBuilder, QWidget *child, RemoveAllBuilder removeAllBuilder, Look look,
                           QWidget *parent = nullptr);
    ~PopupNotificationStack() override;

    // Inserts at the top, starts its lifetime and answers its uuid.
    QString addItem(std::shared_ptr<const Notification> notification);
    template<class N> QString addItem(N notification)
    {
        return addItem(std::shared_ptr<const Notification>(std::make_shared<const N>(std::move(notification))));
    }
    // Unknown uuids are ignored. An instant removal shows nothing while its slot goes.
    void removeItem(const QString &uuid, bool isInstantRemoval = false);
    void removeAll();
    void pauseItemTimer(const QString &uuid);
    void startItemTimer(const QString &uuid);

    // Tests and the application's own clock.
    void setTimerClock(TimerClock &clock);

    QWidget *child() const { return m_child; }
    QStringList uuids() const;
    std::shared_ptr<const Notification> notification(const QString &uuid) const;
    PausableTimer *timer(const QString &uuid) const;
    int timerCount() const { return int(m_timers.size()); }
    PopupAlertItemWidget *itemWidget(const QString &uuid) const;
    PopupsAnimatedList *list() const { return m_list; }
    QWidget *removeAllControl() const { return m_removeAll; }
    AnimationController &panelController() const { return *m_panel; }
    // The panel's place: its left edge and width, in this widget.
    int panelWidth() const;
    int panelOffset() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Item
    {
        QString uuid;
        std::shared_ptr<const Notification> notification;
    };
    class Shade;

    int indexOf(const QString &uuid) const;
    void layoutPanel();
    void paintShade(QPainter &painter, const QRect &shadeRect);

    CardBuilder m_cardBuilder;
    Look m_look;
    QWidget *m_child = nullptr;
    Shade *m_shade = nullptr;
    PopupsAnimatedList *m_list = nullptr;
    QWidget *m_removeAll = nullptr;
    AnimationController *m_panel = nullptr;
    TimerClock *m_clock = nullptr;
    std::vector<Item> m_items;
    QHash<QString, PausableTimer *> m_timers;
    QHash<QString, QPointer<PopupAlertItemWidget>> m_widgets;
};

} // namespace corvane::ui
