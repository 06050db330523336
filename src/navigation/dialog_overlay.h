#pragma once

#include "navigation/route.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace corvane {

// A modal dialog route: the page centred over the dimmed window. A press outside the page or the
// Escape key dismisses it without a result; the page closes it with a result through `close`.
// It emits `closed` exactly once, at the latest when it is destroyed.
class DialogOverlay : public QWidget
{
    Q_OBJECT

public:
    DialogOverlay(const Route &route, QWidget *content, QWidget *host);
    ~DialogOverlay() override;

    // Closes the dialog that contains `contentOrChild` with `result`. Answers false when the
    // widget is in no dialog.
    static bool close(QWidget *contentOrChild, const QVariant &result);

    void dismiss() { finish(false, {}); }
    void finish(bool hasResult, const QVariant &result);

    const Route &route() const { return m_route; }
    QWidget *content() const { return m_content; }

    // Barrier colour over the window (black at 54 %).
    static QColor barrierColor();

Q_SIGNALS:
    void closed(bool hasResult, const QVariant &result);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeContent();

    Route m_route;
    QPointer<QWidget> m_content;
    bool m_finished = false;
};

} // namespace corvane
