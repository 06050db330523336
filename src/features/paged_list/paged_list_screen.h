#pragma once

#include "core/localization/app_localization.h"
#include "core/streams/value_stream.h"
#include "features/paged_list/paged_list_renderer.h"
#include "ui_kit/page/app_page_scaffold.h"

#include <memory>
#include <type_traits>

namespace corvane {

// The texts of a paged screen's error and empty pages, as translation keys.
struct PagedListTexts
{
    const char *errorDescription;
    const char *errorButtonTitle;
    const char *emptyDescription;
};

// Fills in what every paged list's form reports to its container: the texts of its error and empty
// pages, the retry button and the pagination control.
template<class BlocT>
void bindPagedList(PagedListConfig &config, const std::weak_ptr<BlocT> &weak, const PagedListTexts &texts)
{
    config.errorDescription = AppLocalization::translate(QString::fromLatin1(texts.errorDescription));
    config.errorButtonTitle = AppLocalization::translate(QString::fromLatin1(texts.errorButtonTitle));
    config.emptyDescription = AppLocalization::translate(QString::fromLatin1(texts.emptyDescription));
    config.onRetry = [weak] {
        if (auto b = weak.lock())
            b->refresh();
    };
    config.onPageChanged = [weak](int page) {
        if (auto b = weak.lock())
            b->changePage(page);
    };
}

// A paged list page under a back bar: the filters, the table and the pagination control, driven by
// its state container, which is closed with the page. `BlocT` is a PagedListBloc over `Item`.
//
// The filters slot holds the date filter alone (with its clear control) unless the screen hands in
// a row of its own as `Filters`: a widget that holds the date filter (`dateFilter()`) and shows each
// state before the list does (`render(state)`).
template<class BlocT, class Item, class Filters = DateFilterWidget> class PagedListScreen : public ui::AppPageScaffold
{
public:
    using RowsBuilder = typename PagedListRenderer<Item>::RowsBuilder;

    ~PagedListScreen() override
    {
        m_subscription.cancel();
        m_close();
    }

    PagedListForm *form() const { return m_form; }
    Filters *filters() const { return m_filters; }
    DateFilterWidget *dateFilter() const { return m_dates; }
    const std::shared_ptr<BlocT> &bloc() const { return m_bloc; }

protected:
    // The date filter alone.
    PagedListScreen(std::shared_ptr<BlocT> bloc, PagedListConfig config, const PagedListTexts &texts, RowsBuilder rows,
                    ui::PageNavigation navigation) requires std::is_same_v<Filters, DateFilterWidget>
        : PagedListScreen(bloc, build(bloc, std::move(config), texts, datesOf(bloc)), std::move(rows),
                          std::move(navigation))
    {
    }
    // The screen's own filter row, owned by the page from then on.
    PagedListScreen(std::shared_ptr<BlocT> bloc, PagedListConfig config, const PagedListTexts &texts, RowsBuilder rows,
                    ui::PageNavigation navigation, Filters *filters)
        : PagedListScreen(bloc, build(bloc, std::move(config), texts, filters), std::move(rows), std::move(navigation))
    {
    }

private:
    static constexpr bool kOwnRow = !std::is_same_v<Filters, DateFilterWidget>;

    struct Parts
    {
        PagedListForm *form;
        Filters *filters;
    };

    PagedListScreen(std::shared_ptr<BlocT> bloc, Parts parts, RowsBuilder rows, ui::PageNavigation navigation)
        : ui::AppPageScaffold(parts.form, true, std::move(navigation))
        , m_bloc(std::move(bloc))
        , m_form(parts.form)
        , m_filters(parts.filters)
        , m_dates(dateFilterOf(parts.filters))
        , m_renderer(parts.form, m_dates, std::move(rows))
    {
        m_subscription = m_bloc->states().subscribe([this](const auto &state) {
            if constexpr (kOwnRow)
                m_filters->render(state);
            m_renderer.render(state);
        });
        // Bound here, where the container's type is complete, not in the destructor.
        m_close = [bloc = m_bloc] { bloc->close(); };
    }

    static DateFilterWidget *dateFilterOf(Filters *filters)
    {
        if constexpr (kOwnRow)
            return filters->dateFilter();
        else
            return filters;
    }

    static DateFilterWidget *datesOf(const std::shared_ptr<BlocT> &bloc)
    {
        std::weak_ptr<BlocT> weak = bloc;
        const auto call = [weak](void (BlocT::*action)()) {
            return [weak, action] {
                if (auto b = weak.lock())
                    ((*b).*action)();
            };
        };
        return new DateFilterWidget(call(&BlocT::dateChangeAction), call(&BlocT::dateClearAction));
    }

    static Parts build(const std::shared_ptr<BlocT> &bloc, PagedListConfig config, const PagedListTexts &texts,
                       Filters *filters)
    {
        bindPagedList(config, std::weak_ptr<BlocT>(bloc), texts);
        config.filters = filters;
        return Parts{new PagedListForm(std::move(config)), filters};
    }

    std::shared_ptr<BlocT> m_bloc;
    PagedListForm *m_form;
    Filters *m_filters;
    DateFilterWidget *m_dates;
    PagedListRenderer<Item> m_renderer;
    Subscription m_subscription;
    std::function<void()> m_close;
};

} // namespace corvane
