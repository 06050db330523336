#pragma once

#include "ui_kit/theme/app_icon.h"

#include <QWidget>

namespace corvane::ui {

// An icon at a fixed size, tinted or in its own colours. Decorative unless given a description,
// which assistive technology then reads as an image.
class AppIconWidget : public QWidget
{
    Q_OBJECT

public:
    AppIconWidget(AppIcon icon, int size, std::optional<QColor> color = std::nullopt, QWidget *parent = nullptr);

    void setIcon(AppIcon icon);
    void setColor(std::optional<QColor> color);
    void setIconSize(int size);
    // Quarter turns etc.: the icon turned about its centre.
    void setRotation(qreal turns);
    void setDescription(const QString &description);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppIcon m_icon;
    int m_size;
    std::optional<QColor> m_color;
    qreal m_turns = 0;
};

} // namespace corvane::ui
