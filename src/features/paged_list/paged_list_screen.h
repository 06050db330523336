#pragma once

#include "core/localization/app_localization.h"
#include "core/streams/value_stream.h"
#include "features/paged_list/paged_list_renderer.h"
#include "ui_kit/page/app_page_scaffold.h"

#include <memory>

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

// A paged list page under a back bar: the date filter, the table and the pagination control, driven
// by its state container, which is closed with the page. `BlocT` is a PagedListBloc over `Item`.
template<class BlocT, class Item> class PagedListScreen : public ui::AppPageScaffold
{
public:
    using RowsBuilder = typename PagedListRenderer<Item>::RowsBuilder;

    ~PagedListScreen() override
    {
        m_subscription.cancel();
        m_close();
    }

    PagedListForm *form() const { return m_form; }
    DateFilterWidget *dateFilter() const { return m_dates; }
    const std::shared_ptr<BlocT> &bloc() const { return m_bloc; }

protected:
    PagedListScreen(std::shared_ptr<BlocT> bloc, PagedListConfig config, const PagedListTexts &texts, RowsBuilder rows,
                    ui::PageNavigation navigation)
        : PagedListScreen(bloc, build(bloc, std::move(config), texts), std::move(rows), std::move(navigation))
    {
    }

private:
    struct Parts
    {
        PagedListForm *form;
        DateFilterWidget *dates;
    };

    PagedListScreen(std::shared_ptr<BlocT> bloc, Parts parts, RowsBuilder rows, ui::PageNavigation navigation)
        : ui::AppPageScaffold(parts.form, true, std::move(navigation))
        , m_bloc(std::move(bloc))
        , m_form(parts.form)
        , m_dates(parts.dates)
        , m_renderer(parts.form, parts.dates, std::move(rows))
    {
        m_subscription = m_bloc->states().subscribe([this](const auto &state) { m_renderer.render(state); });
        // Bound here, where the container's type is complete, not in the destructor.
        m_close = [bloc = m_bloc] { bloc->close(); };
    }

    static Parts build(const std::shared_ptr<BlocT> &bloc, PagedListConfig config, const PagedListTexts &texts)
    {
        std::weak_ptr<BlocT> weak = bloc;
        const auto call = [weak](void (BlocT::*action)()) {
            return [weak, action] {
                if (auto b = weak.lock())
                    ((*b).*action)();
            };
        };
        auto *dates = new DateFilterWidget(call(&BlocT::dateChangeAction), call(&BlocT::dateClearAction));
        bindPagedList(config, weak, texts);
        config.filters = dates;
        return Parts{new PagedListForm(std::move(config)), dates};
    }

    std::shared_ptr<BlocT> m_bloc;
    PagedListForm *m_form;
    DateFilterWidget *m_dates;
    PagedListRenderer<Item> m_renderer;
    Subscription m_subscription;
    std::function<void()> m_close;
};

} // namespace corvane
