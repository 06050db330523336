#pragma once

#include "core/bloc/bloc.h"
#include "domain/paging/pagination_model.h"
#include "features/paged_list/debounce_timer.h"
#include "features/paged_list/load_failure_popup.h"
#include "features/paged_list/paged_list_event.h"
#include "navigation/app_router.h"

#include <memory>
#include <optional>
#include <type_traits>

namespace corvane {

// The state container every paged list shares: a full reload from page 1, the fetch of the page the
// state asks for, the date picker and its clear control, and page changes coalesced on one 300 ms
// timer. A screen adds what identifies its list and the request itself (`fetch`).
//
// Its screens dispatch with `std::visit` to the `on` handlers below (brought in with
// `using PagedListBloc::on;` beside their own).
//
// Only the newest load may change the state: a page that arrives after another load started (a
// later page change, a reload, new dates) is dropped, and so is one that arrives after the screen
// closed.
//
// A load answers `Loaded`: the page itself, or a record of the page (its `page`) and what else the
// load was made with, which `loadedState` puts into the state beside it.
template<class State, class Item, class Event = PagedListEvent, class Loaded = domain::PaginationModel<Item>>
class PagedListBloc : public Bloc<State, Event>
{
public:
    // The operations the views call; each adds one event.
    void refresh() { this->add(RefreshAction{}); }
    void dateChangeAction() { this->add(DateChangeAction{}); }
    void dateClearAction() { this->add(DateClearAction{}); }
    void changePage(int page) { this->add(ChangePageAction{page}); }

    // Also stops a page change still waiting.
    void close() override
    {
        m_debounce.cancel();
        Bloc<State, Event>::close();
    }

protected:
    PagedListBloc(State initial, std::shared_ptr<AppRouter> router)
        : Bloc<State, Event>(std::move(initial))
        , m_router(std::move(router))
    {
    }

    // Fetches the page `state` asks for.
    virtual QCoro::Task<Loaded> fetch(const State &state) = 0;
    // The state once a load arrived: its page shown.
    virtual State loadedState(const State &current, Loaded loaded)
    {
        if constexpr (std::is_same_v<Loaded, domain::PaginationModel<Item>>)
            return pageShown(current, std::move(loaded));
        else
            return pageShown(current, std::move(loaded.page));
    }
    // `page` shown, every flag cleared.
    static State pageShown(const State &current, domain::PaginationModel<Item> page)
    {
        return current.copyWith(
            {.model = std::move(page), .hasError = false, .isInitialLoading = false, .isNextLoading = false});
    }
    // What confirmed days do: shown and loaded from page 1.
    virtual void onDatesPicked(QList<QDateTime> dates) { applyDates(std::move(dates)); }

    // The handlers of the shared events.
    QCoro::Task<> on(RefreshAction)
    {
        this->emitState(this->state().copyWith(
            {.model = domain::PaginationModel<Item>::empty(), .isInitialLoading = true, .page = 1}));
        this->add(LoadAction{});
        co_return;
    }

    QCoro::Task<> on(LoadAction)
    {
        const quint64 generation = ++m_loadGeneration;
        const State requested = this->state();
        std::exception_ptr failure;
        std::optional<Loaded> loaded;
        try {
            loaded = co_await fetch(requested);
        } catch (...) {
            failure = std::current_exception();
        }
        if (this->isClosed() || generation != m_loadGeneration)
            co_return;
        if (loaded) {
            this->emitState(loadedState(this->state(), std::move(*loaded)));
            co_return;
        }
        this->emitState(this->state().copyWith({.hasError = true}));
        showLoadFailurePopup(m_router.get(), failure);
    }

    QCoro::Task<> on(DateChangeAction)
    {
        if (!m_router || m_pickerOpen)
            co_return;
        m_pickerOpen = true;
        AppCalendarDatePickerRouteArgs args{this->state().filterDates};
        std::optional<QList<QDateTime>> picked;
        try {
            picked = co_await m_router->showAppCalendarDatePicker(std::move(args));
        } catch (...) {
            showLoadFailurePopup(m_router.get(), std::current_exception());
        }
        m_pickerOpen = false;
        if (this->isClosed() || !picked)
            co_return;
        onDatesPicked(*picked);
    }

    QCoro::Task<> on(DateClearAction)
    {
        applyDates({});
        co_return;
    }

    QCoro::Task<> on(ChangePageAction change)
    {
        // The page asked for is already shown as chosen: whatever arrives for an older request
        // during the wait would be drawn under it.
        restartDebouncedLoad(this->state().copyWith({.isNextLoading = true, .page = change.page}));
        co_return;
    }

    // Shows `next` at once and loads it when the shared timer fires, unless something started the
    // timer again before. A load already under way no longer counts: it was made for an older state.
    void restartDebouncedLoad(State next)
    {
        m_debounce.cancel();
        ++m_loadGeneration;
        this->emitState(std::move(next));
        std::weak_ptr<Bloc<State, Event>> weak = this->weak_from_this();
        m_debounce.start([weak] {
            auto self = weak.lock();
            if (self && !self->isClosed())
                static_cast<PagedListBloc &>(*self).add(LoadAction{});
        });
    }

    AppRouter *router() const { return m_router.get(); }

    void applyDates(QList<QDateTime> dates)
    {
        this->emitState(this->state().copyWith({.model = domain::PaginationModel<Item>::empty(),
                                                .filterDates = std::move(dates),
                                                .isNextLoading = true,
                                                .page = 1}));
        this->add(LoadAction{});
    }

private:
    std::shared_ptr<AppRouter> m_router;
    DebounceTimer m_debounce;
    quint64 m_loadGeneration = 0;
    bool m_pickerOpen = false;
};

} // namespace corvane
