#pragma once

#include "core/ui_requests/popup_notification.h"
#include "ui_kit/theme/box_shadow.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace corvane::ui {

class AppLabel;

// One popup card: the error icon, the title and the body (the message, then the details capped to
// a few lines) on the popup's own background and border, and, when it can be closed, a cross.
// Announced to assistive technology as an alert named by its title and message.
//
// The card does not paint its shadow: the stack paints it underneath, so the card itself is the only
// thing that takes the pointer.
class PopupNotificationWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int cardWidth = 318;
    static constexpr int radius = 10;
    static constexpr int padding = 16;
    static constexpr int iconSize = 24;
    static constexpr int gap = 12;
    static constexpr int detailLines = 3;

    PopupNotificationWidget(const PopupNotification &popup, std::optional<std::function<void()>> onClose,
                            QWidget *parent = nullptr);

    static BoxShadow shadow();

    QString titleText() const;
    // The body as shown (message, line break, capped details).
    QString bodyText() const;
    // The close cross, when the card has one.
    QWidget *closeButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PopupNotification m_popup;
    AppLabel *m_title = nullptr;
    AppLabel *m_body = nullptr;
    QWidget *m_close = nullptr;
};

// The details of a popup cut to `maxLines` lines of `width` in `font`, the last ending in "…" when
// something was cut.
QString capToLines(const QString &text, const QFont &font, int width, int maxLines);

} // namespace corvane::ui
