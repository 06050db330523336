#pragma once

#include "features/paged_list/paged_list_view_state.h"
#include "ui_kit/table/app_table.h"
#include "ui_kit/theme/app_icon.h"

#include <QWidget>

#include <functional>

class QStackedLayout;

namespace corvane {

namespace ui {
class PaginationWidget;
}
class PagedListContent;

// How one paged screen looks: its table, its texts, its filters and where the controls report to.
struct PagedListConfig
{
    ui::AppTableHeader header;
    int minimumTableWidth = 0;
    // Translated texts of the error and empty pages.
    QString errorDescription;
    QString errorButtonTitle;
    QString emptyDescription;
    // The pictures of the error and empty pages.
    ui::AppIcon errorIcon = ui::AppIcons::computerError();
    ui::AppIcon emptyIcon = ui::AppIcons::computer();
    std::function<void()> onRetry;
    std::function<void(int)> onPageChanged;
    // The filter row above the table; owned by the form from then on.
    QWidget *filters = nullptr;
};

// The page of a paged list, choosing in this order: the big loader during a full reload, the error
// page with its retry button, else the content (filters, the table, the pagination control). Inside
// the table the rows give way to the medium loader while a page is fetched, and to the empty page
// when there are none; the header, filters and pagination stay.
class PagedListForm : public QWidget
{
    Q_OBJECT

public:
    explicit PagedListForm(PagedListConfig config, QWidget *parent = nullptr);

    void render(const PagedListViewState &state);
    void setRows(ui::AppTableRows rows);

    PagedListContent *content() const { return m_content; }
    QWidget *loader() const { return m_loader; }
    QWidget *errorPage() const { return m_errorPage; }
    QWidget *currentPage() const;

private:
    QStackedLayout *m_stack = nullptr;
    QWidget *m_loader = nullptr;
    QWidget *m_errorPage = nullptr;
    PagedListContent *m_content = nullptr;
};

// The date filter or filter row, the table filling the height left, and the pagination control.
class PagedListContent : public QWidget
{
    Q_OBJECT

public:
    PagedListContent(const PagedListConfig &config, QWidget *parent = nullptr);

    void render(const PagedListViewState &state);
    void setRows(ui::AppTableRows rows);

    QWidget *filters() const { return m_filters; }
    ui::AppTable *table() const { return m_table; }
    ui::PaginationWidget *pagination() const { return m_pagination; }

private:
    enum class Body { rows, loading, empty };
    void showBody(Body body);

    QWidget *m_filters = nullptr;
    ui::AppTable *m_table = nullptr;
    ui::PaginationWidget *m_pagination = nullptr;
    QString m_emptyDescription;
    ui::AppIcon m_emptyIcon;
    Body m_body = Body::rows;
};

} // namespace corvane
