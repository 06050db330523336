/*
 * Turns a list's view state into what is visible, on two levels. The form stacks the loader, the
 * error page and the content and picks one for each state; the content then decides whether its
 * table shows rows or a replacement widget. Rows arrive separately through setRows, so a change of
 * flags or page numbers passes through render without new rows.
 */
#include "features/paged_list/paged_list_form.h"

#include "core/localization/app_localization.h"
#include "ui_kit/controls/app_loader.h"
#include "ui_kit/page/page_metrics.h"
#include "ui_kit/pagination/pagination_widget.h"
#include "ui_kit/table/page_state.h"

#include <QStackedLayout>
#include <QVBoxLayout>

namespace corvane {

PagedListForm::PagedListForm(PagedListConfig config, QWidget *parent)
    : QWidget(parent)
{
    m_stack = new QStackedLayout(this);
    m_loader = new ui::LoadingWidget(ui::AppLoaderSize::big, this);
    m_errorPage =
        new ui::PageState(config.errorIcon, config.errorDescription, config.errorButtonTitle, config.onRetry, this);
    m_content = new PagedListContent(config, this);
    m_stack->addWidget(m_loader);
    m_stack->addWidget(m_errorPage);
    m_stack->addWidget(m_content);
}

QWidget *PagedListForm::currentPage() const
{
    return m_stack->currentWidget();
}

void PagedListForm::render(const PagedListViewState &state)
{
    // Loading outranks the error flag: a reload that begins with hasError still set shows the
    // loader, not the old error page.
    if (state.isInitialLoading)
        m_stack->setCurrentWidget(m_loader);
    else if (state.hasError)
        m_stack->setCurrentWidget(m_errorPage);
    else
        m_stack->setCurrentWidget(m_content);
    // Also done while the content is hidden, so its pagination and table body already match the
    // state when the stack turns to it.
    m_content->render(state);
}

void PagedListForm::setRows(ui::AppTableRows rows)
{
    m_content->setRows(std::move(rows));
}

PagedListContent::PagedListContent(const PagedListConfig &config, QWidget *parent)
    : QWidget(parent)
    , m_filters(config.filters)
    , m_emptyDescription(config.emptyDescription)
    , m_emptyIcon(config.emptyIcon)
{
    auto *column = new QVBoxLayout(this);
    const int padding = ui::PageMetrics::listPadding;
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(ui::PageMetrics::listGap);
    if (m_filters) {
        m_filters->setParent(this);
        column->addWidget(m_filters);
    }
    m_table = new ui::AppTable(config.header, this);
    m_table->setMinimumTableWidth(config.minimumTableWidth);
    column->addWidget(m_table, 1);
    // The zeros only stand until the first render, which sets the real numbers through setPages.
    m_pagination = new ui::PaginationWidget(0, 0, config.onPageChanged,
                                            AppLocalization::translate(QStringLiteral("common.goToPage")), this);
    column->addWidget(m_pagination);
}

void PagedListContent::render(const PagedListViewState &state)
{
    m_pagination->setPages(state.page, state.totalPages);
    // A fetch wins over the data: with isNextLoading set the loader shows whether or not there are
    // rows, and the empty page appears only when no fetch is running.
    showBody(state.isNextLoading ? Body::loading : state.hasData ? Body::rows : Body::empty);
}

void PagedListContent::setRows(ui::AppTableRows rows)
{
    m_table->setRows(std::move(rows));
}

void PagedListContent::showBody(Body body)
{
    // An unchanged body is skipped, so repeated states don't install the builder again. Loading
    // and empty also need the table to still report a replacement; if it has none, the builder is
    // set once more.
    if (body == m_body && (body == Body::rows || m_table->replacement()))
        return;
    m_body = body;
    switch (body) {
    case Body::rows:
        m_table->setReplacementBuilder({});
        break;
    case Body::loading:
        m_table->setReplacementBuilder([] { return new ui::LoadingWidget(ui::AppLoaderSize::medium); });
        break;
    case Body::empty:
        // Text and icon are copied into the builder, so it does not reach back into this widget
        // when it runs.
        m_table->setReplacementBuilder(
            [text = m_emptyDescription, icon = m_emptyIcon] { return new ui::PageState(icon, text); });
        break;
    }
}

} // namespace corvane
