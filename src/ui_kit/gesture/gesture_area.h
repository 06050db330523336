#pragma once

#include "ui_kit/gesture/gesture_configuration.h"

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QRectF>

#include <optional>

class QPainter;
class QWidget;

namespace corvane::ui {

class AnimationController;

// The one hover and press engine under every clickable control. It attaches to the control's
// widget, follows the pointer and the keyboard there, and animates the two values the control paints
// with: the content opacity and the decoration colour. It also makes the widget reachable: focus in
// layout order while interactive, Space and Enter activate with the same feedback as a click, a
// focus ring for keyboard focus only, and an accessible role, name and state.
//
// An area without a tap callback (or disabled) is not interactive: it ignores the pointer, calls no
// enter/exit callback, keeps the inherited cursor and cannot take focus.
class GestureArea : public QObject
{
    Q_OBJECT

public:
    GestureArea(QWidget *host, HoverConfiguration hover, TapConfiguration tap, BoxDecoration decoration = {},
                bool isDisabled = false);
    ~GestureArea() override;

    // The engine attached to a widget, if any.
    static GestureArea *of(const QObject *widget);

    // What the owner rebuilds with; each applies the change rules of the engine.
    void setHoverConfiguration(HoverConfiguration hover);
    void setTapConfiguration(TapConfiguration tap);
    void setDecoration(BoxDecoration decoration);
    void setDisabled(bool isDisabled);
    void setOnTap(std::function<void()> onTap);

    const HoverConfiguration &hoverConfiguration() const { return m_hover; }
    const TapConfiguration &tapConfiguration() const { return m_tap; }
    const BoxDecoration &decoration() const { return m_decoration; }
    bool isDisabled() const { return m_isDisabled; }
    bool isInteractive() const;
    bool isHovered() const { return m_isHovered; }
    bool isPressed() const { return m_isPressed; }
    bool hasKeyboardFocus() const { return m_hasKeyboardFocus; }

    // What the control paints with.
    double opacity() const;
    QColor decorationColor() const;
    double opacityTweenEnd() const { return m_opacityEnd; }

    // The decoration behind the content, and the ring of keyboard focus around it.
    void paintDecoration(QPainter &painter, const QRectF &rect) const;
    void paintFocusRing(QPainter &painter, const QRectF &rect, std::optional<qreal> radius = std::nullopt) const;

    // The role assistive technology announces and, for check boxes, the checked state.
    void setAccessibleRole(QAccessible::Role role) { m_role = role; }
    QAccessible::Role accessibleRole() const { return m_role; }
    void setCheckable(bool checkable) { m_checkable = checkable; }
    bool isCheckable() const { return m_checkable; }
    void setChecked(bool checked);
    bool isChecked() const { return m_checked; }

    // What a click does, without its feedback: assistive technology's "press".
    void activate();

    // Pointer and key input as the widget reports it; public so an owner can forward input from
    // a child it draws over.
    void pointerEntered();
    void pointerLeft();
    void pressDown();
    void pressUp(bool completed);

    AnimationController &fadeController() const { return *m_fade; }
    AnimationController &colorController() const { return *m_color; }

Q_SIGNALS:
    // A value the control paints with changed.
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyInteractivity();
    void recomputeOpacityTween(bool animate = true);
    void runFade(std::function<void()> onArrived);
    void runColor(std::function<void()> onArrived);
    void runHover();
    void runPress();
    double pressControllerTarget() const;
    double hoverControllerTarget() const;

    QPointer<QWidget> m_host;
    HoverConfiguration m_hover;
    TapConfiguration m_tap;
    BoxDecoration m_decoration;
    bool m_isDisabled = false;
    bool m_isHovered = false;
    bool m_isPressed = false;
    bool m_hasKeyboardFocus = false;
    int m_keyDown = 0;
    double m_opacityEnd = 1.0;
    QColor m_colorBegin;
    QColor m_colorEnd;
    AnimationController *m_fade = nullptr;
    AnimationController *m_color = nullptr;
    QAccessible::Role m_role = QAccessible::Button;
    bool m_checkable = false;
    bool m_checked = false;
};

} // namespace corvane::ui
