#pragma once

#include "navigation/route.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QVariantAnimation;

namespace corvane {

// A stack of routed pages. Only the top page is shown; a pushed page slides in from the right and a
// popped one slides out. The stack's content changes at once; the slide is only what is drawn.
class NavigatorStack : public QWidget
{
    Q_OBJECT

public:
    explicit NavigatorStack(QWidget *parent = nullptr);

    // The stack takes the page.
    void push(const Route &route, QWidget *page, bool animated = true);
    // Removes the top page unless it is the only one. Answers whether a page was removed.
    bool pop(bool animated = true);
    // Leaves only the bottom page.
    void popUntilRoot();
    // Replaces every page with this one, without a transition.
    void replaceAll(const Route &route, QWidget *page);
    void clear();

    std::vector<Route> routes() const;
    int count() const { return static_cast<int>(m_entries.size()); }
    QWidget *topPage() const;
    std::optional<Route> topRoute() const;

Q_SIGNALS:
    void changed();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Entry
    {
        Route route;
        QPointer<QWidget> page;
    };

    void finishTransition();
    void slide(QWidget *moving, int fromX, int toX, QWidget *hideAfter, bool deleteMoving);
    void discard(QWidget *page);

    std::vector<Entry> m_entries;
    QPointer<QVariantAnimation> m_transition;
};

} // namespace corvane
