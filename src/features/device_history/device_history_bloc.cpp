/*
 * Loads the sessions of one device a page at a time by giving PagedListBloc its request. The
 * device id is put into the initial state, and fetch() reads it back from the state it is handed
 * together with the page and the dates, so the bloc adds only the use case as a member. make()
 * takes its services as arguments and create() takes them from the registry, but both end in the
 * same first load.
 */
#include "features/device_history/device_history_bloc.h"

#include "core/registry/registry.h"
#include "domain/device/fetch_my_sessions_use_case.h"

namespace corvane {

namespace {
DeviceHistoryState initialState(qint64 deviceSessionId)
{
    DeviceHistoryState state;
    state.deviceSessionId = deviceSessionId;
    return state;
}
} // namespace

DeviceHistoryBloc::DeviceHistoryBloc(qint64 deviceSessionId,
                                     std::shared_ptr<domain::FetchMySessionsUseCase> fetchMySessions,
                                     std::shared_ptr<AppRouter> router)
    : PagedListBloc(initialState(deviceSessionId), std::move(router))
    , m_fetchMySessions(std::move(fetchMySessions))
{
}

std::shared_ptr<DeviceHistoryBloc>
DeviceHistoryBloc::make(qint64 deviceSessionId, std::shared_ptr<domain::FetchMySessionsUseCase> fetchMySessions,
                        std::shared_ptr<AppRouter> router)
{
    // The constructor is protected and so out of reach of std::make_shared, hence the plain new.
    std::shared_ptr<DeviceHistoryBloc> bloc(
        new DeviceHistoryBloc(deviceSessionId, std::move(fetchMySessions), std::move(router)));
    // Asked for once construction is complete: from the base class's constructor, a virtual call
    // would not reach the fetch() of this class.
    bloc->refresh();
    return bloc;
}

std::shared_ptr<DeviceHistoryBloc> DeviceHistoryBloc::create(qint64 deviceSessionId)
{
    auto &r = Registry::instance();
    return make(deviceSessionId, r.get<domain::FetchMySessionsUseCase>(), r.get<AppRouter>());
}

QCoro::Task<domain::PaginationModel<domain::DeviceSession>> DeviceHistoryBloc::fetch(const DeviceHistoryState &state)
{
    // The payload is a local of the coroutine, so it stays alive in the coroutine's frame while
    // the request is awaited. The state is read in full before that await and not touched after
    // it.
    const domain::FetchMySessionsPayload payload{.deviceSessionId = state.deviceSessionId,
                                                 .page = state.paginationConfigState.page,
                                                 .countPerPage = state.paginationConfigState.countPerPage,
                                                 .startDate = state.startDate(),
                                                 .endDate = state.endDate()};
    co_return co_await m_fetchMySessions->execute(payload);
}

} // namespace corvane
