#pragma once

#include "navigation/route.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <utility>
#include <vector>

namespace corvane {

// A modal dialog route: the page centred over the dimmed window. A press outside the page or the
// Escape key dismisses it without a result; the page closes it with a result through `close`.
// It emits `closed` exactly once, at the latest when it is destroyed.
//
// It is modal for the keyboard too: while it is open the page beneath (everything else inside the
// host) is out of the focus order, takes no keys and fires no shortcuts, so Tab and Shift+Tab cycle
// through the dialog's own controls. When it closes, the page's focus policies are put back as they
// were and the focus returns to the widget that had it when the dialog opened.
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
    // Takes the page beneath out of the focus order (and back): every widget inside the host but
    // outside this overlay.
    void lockPageBeneath();
    void releasePageBeneath();
    bool isBeneath(const QObject *object) const;
    void focusIntoDialog();

    Route m_route;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_host;
    QPointer<QWidget> m_returnFocus;
    std::vector<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> m_lockedPolicies;
    bool m_locked = false;
    bool m_finished = false;
};

} // namespace corvane
