/*
 * Keeps a stack of routed pages as child widgets and draws a slide when one is pushed or popped.
 * The entries change first and `changed` goes out while the slide may still be running, so
 * listeners read the new stack. Each operation that changes the entries first ends a running
 * slide, so its hiding or deleting is done before the next change begins.
 */
#include "navigation/navigator_stack.h"

#include "navigation/dialog_overlay.h"

#include <QEasingCurve>
#include <QVariantAnimation>

namespace corvane {

namespace {
constexpr int kSlideMs = 250;
}

NavigatorStack::NavigatorStack(QWidget *parent)
    : QWidget(parent)
{
}

void NavigatorStack::push(const Route &route, QWidget *page, bool animated)
{
    finishTransition();
    QWidget *below = topPage();
    page->setParent(this);
    page->setGeometry(rect());
    m_entries.push_back(Entry{route, page});
    page->show();
    page->raise();
    // An open dialog stays above the pages.
    for (DialogOverlay *dialog : findChildren<DialogOverlay *>(Qt::FindDirectChildrenOnly))
        dialog->raise();
    // The first page has nothing to cover, so it appears without a slide; in a stack that is not
    // visible the old page is hidden at once.
    if (below) {
        if (animated && isVisible())
            slide(page, width(), 0, below, false);
        else
            below->hide();
    }
    Q_EMIT changed();
}

bool NavigatorStack::pop(bool animated)
{
    // With one entry or none, nothing is removed and no `changed` goes out.
    if (m_entries.size() < 2)
        return false;
    finishTransition();
    QWidget *leaving = m_entries.back().page;
    m_entries.pop_back();
    if (QWidget *below = topPage()) {
        below->setGeometry(rect());
        below->show();
    }
    if (leaving) {
        leaving->raise();
        if (animated && isVisible())
            slide(leaving, 0, width(), nullptr, true);
        else
            discard(leaving);
    }
    Q_EMIT changed();
    return true;
}

void NavigatorStack::popUntilRoot()
{
    if (m_entries.size() < 2)
        return;
    finishTransition();
    // Three pages above the root give three discards but a single `changed`, sent once the root
    // shows again.
    while (m_entries.size() > 1) {
        discard(m_entries.back().page);
        m_entries.pop_back();
    }
    if (QWidget *root = topPage()) {
        root->setGeometry(rect());
        root->show();
    }
    Q_EMIT changed();
}

void NavigatorStack::replaceAll(const Route &route, QWidget *page)
{
    finishTransition();
    for (Entry &e : m_entries)
        discard(e.page);
    m_entries.clear();
    page->setParent(this);
    page->setGeometry(rect());
    m_entries.push_back(Entry{route, page});
    page->show();
    Q_EMIT changed();
}

void NavigatorStack::clear()
{
    finishTransition();
    for (Entry &e : m_entries)
        discard(e.page);
    m_entries.clear();
    Q_EMIT changed();
}

std::vector<Route> NavigatorStack::routes() const
{
    std::vector<Route> out;
    out.reserve(m_entries.size());
    for (const Entry &e : m_entries)
        out.push_back(e.route);
    return out;
}

QWidget *NavigatorStack::topPage() const
{
    // Null for an empty stack, and also when the page was destroyed elsewhere: its entry and route
    // remain until removed.
    return m_entries.empty() ? nullptr : m_entries.back().page.data();
}

std::optional<Route> NavigatorStack::topRoute() const
{
    if (m_entries.empty())
        return std::nullopt;
    return m_entries.back().route;
}

void NavigatorStack::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A running slide took its ends from the old width, and its next step would move the page off
    // the geometry set below.
    finishTransition();
    for (Entry &e : m_entries) {
        if (e.page)
            e.page->setGeometry(rect());
    }
}

void NavigatorStack::finishTransition()
{
    QVariantAnimation *running = m_transition.data();
    m_transition.clear();
    // Jumping to the end stops the animation, which runs its finish handler at once.
    if (running && running->state() == QAbstractAnimation::Running)
        running->setCurrentTime(running->duration());
}

// At width 400 a push runs from 400 to 0 and then hides `hideAfter`; a pop runs from 0 to 400 and
// then discards `moving`.
void NavigatorStack::slide(QWidget *moving, int fromX, int toX, QWidget *hideAfter, bool deleteMoving)
{
    auto *animation = new QVariantAnimation(this);
    animation->setDuration(kSlideMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(fromX);
    animation->setEndValue(toX);
    QPointer<QWidget> movingPage(moving);
    QPointer<QWidget> hidden(hideAfter);
    moving->move(fromX, 0);
    connect(animation, &QVariantAnimation::valueChanged, moving,
            [movingPage](const QVariant &x) { movingPage->move(x.toInt(), 0); });
    // Bound to the stack rather than the page, so the lower page is still hidden when the moving
    // one was destroyed midway.
    connect(animation, &QVariantAnimation::finished, this, [this, movingPage, hidden, deleteMoving, toX] {
        if (movingPage) {
            movingPage->move(toX, 0);
            if (deleteMoving)
                discard(movingPage);
        }
        // The page underneath may have become the top again meanwhile.
        if (hidden && hidden != topPage())
            hidden->hide();
    });
    m_transition = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void NavigatorStack::discard(QWidget *page)
{
    if (!page)
        return;
    page->hide();
    // Deferred, since the call that removes a page may come from that page's own handler.
    page->deleteLater();
}

} // namespace corvane
