#pragma once

#include "ui_kit/theme/app_text_styles.h"

#include <QLabel>

namespace corvane::ui {

// A text of the client in one of its text styles. Always plain text: whatever the string holds is
// shown as characters, never interpreted as markup. With eliding on it stays on one line and ends in
// "…" where it does not fit. Assistive technology reads the text itself.
class AppLabel : public QLabel
{
    Q_OBJECT

public:
    AppLabel(const QString &text, const TextStyle &style, const QColor &color, QWidget *parent = nullptr);

    void setColor(const QColor &color);
    void setTextStyle(const TextStyle &style);
    void setElided(bool elided);
    // Paints the whole text at this opacity (fading titles).
    void setTextOpacity(qreal opacity);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_elided = false;
    qreal m_opacity = 1.0;
};

} // namespace corvane::ui
