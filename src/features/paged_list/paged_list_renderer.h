#pragma once

#include "domain/paging/pagination_model.h"
#include "features/paged_list/date_filter_widget.h"
#include "features/paged_list/paged_list_form.h"

#include <QPointer>

#include <functional>

namespace corvane {

// Shows a paged screen's states on its form: the flags and pages on every state, the rows only when
// a new page arrived (a flag change keeps the rows already built).
template<class Item> class PagedListRenderer
{
public:
    using RowsBuilder = std::function<ui::AppTableRows(const QList<Item> &)>;

    PagedListRenderer(PagedListForm *form, DateFilterWidget *dates, RowsBuilder rows)
        : m_form(form)
        , m_dates(dates)
        , m_rows(std::move(rows))
    {
    }

    template<class State> void render(const State &state)
    {
        if (!m_form)
            return;
        if (m_dates)
            m_dates->setDates(state.filterDates);
        const domain::PaginationModel<Item> &model = state.paginationModelState.model;
        if (!m_shown || *m_shown != model) {
            m_shown = model;
            m_form->setRows(m_rows(model.items));
        }
        m_form->render(state.viewState());
    }

private:
    QPointer<PagedListForm> m_form;
    QPointer<DateFilterWidget> m_dates;
    RowsBuilder m_rows;
    std::optional<domain::PaginationModel<Item>> m_shown;
};

} // namespace corvane
