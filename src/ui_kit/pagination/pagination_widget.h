#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace corvane::ui {

class AppLabel;
class PageControlButton;
class SelectPageInputWidget;

// Pages through server-side pages: previous, the page items, next, and (when there are pages) a
// go-to-page field. It keeps its own copy of the current and total pages so a change shows at once;
// the owner stays the source of truth and hands both back with setPages.
class PaginationWidget : public QWidget
{
    Q_OBJECT

public:
    PaginationWidget(int currentPage, int totalPages, std::function<void(int)> onPageChanged,
                     const QString &goToPageLabel, QWidget *parent = nullptr);

    void setPages(int currentPage, int totalPages);
    // Clamps, stores and reports the page; a request for the current page does nothing.
    void changePage(int requested);

    int currentPage() const { return m_current; }
    int totalPages() const { return m_total; }
    PageControlButton *previousButton() const { return m_previous; }
    PageControlButton *nextButton() const { return m_next; }
    // Absent while there are no pages.
    SelectPageInputWidget *pageInput() const;
    AppLabel *goToPageLabel() const;
    // The page numbers and fillers now shown, in order.
    QList<QWidget *> itemWidgets() const { return m_items; }

    static constexpr int gap = 4;

private:
    void rebuild();

    int m_current;
    int m_total;
    std::function<void(int)> m_onPageChanged;
    QString m_goToPageLabel;
    QHBoxLayout *m_row = nullptr;
    PageControlButton *m_previous = nullptr;
    PageControlButton *m_next = nullptr;
    QList<QWidget *> m_items;
    QPointer<AppLabel> m_label;
    QPointer<SelectPageInputWidget> m_input;
};

} // namespace corvane::ui
