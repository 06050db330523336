#pragma once

#include "ui_kit/gesture/gesture_area.h"
#include "ui_kit/theme/app_icon.h"
#include "ui_kit/theme/app_text_styles.h"

#include <QMargins>
#include <QWidget>

namespace corvane::ui {

// The look of a button: an optional icon and a label in a row, centred, on a decoration.
struct PaintedButtonStyle
{
    TextStyle textStyle;
    QColor textColor;
    // Absent: the icon keeps its own colours.
    std::optional<QColor> iconColor;
    int iconSize = 18;
    int gap = 6;
    QMargins padding;
    BoxDecoration decoration;
    // One line ending in "…" where the width does not suffice.
    bool elide = false;
};

// The shared body of the client's buttons: a custom-painted row on a GestureArea, announced to
// assistive technology as a button named by its label.
class PaintedButton : public QWidget
{
    Q_OBJECT

public:
    PaintedButton(QString label, AppIcon icon, PaintedButtonStyle style, HoverConfiguration hover, TapConfiguration tap,
                  bool isDisabled, QWidget *parent);

    GestureArea &gestureArea() const { return *m_area; }
    QString label() const { return m_label; }
    void setLabel(const QString &label);
    void setOnTap(std::function<void()> onTap);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    const PaintedButtonStyle &buttonStyle() const { return m_style; }

private:
    QString m_label;
    AppIcon m_icon;
    PaintedButtonStyle m_style;
    GestureArea *m_area = nullptr;
};

} // namespace corvane::ui
