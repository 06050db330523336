/*
 * Gives the shared paged list what is particular to one person's sessions: the starting state and
 * the request for a page. `create` resolves the dependencies, `make` builds the container and
 * starts the first load, and `fetch` turns the state it is given into a payload for the use case.
 */
#include "features/user_devices_history/user_devices_history_bloc.h"

#include "core/registry/registry.h"
#include "domain/device/fetch_user_sessions_use_case.h"

namespace corvane {

namespace {
// The user and the dates go in before the base class is constructed, since `fetch` later reads
// both from the state.
UserDevicesHistoryState initialState(qint64 userId, QList<QDateTime> filterDates)
{
    UserDevicesHistoryState state;
    state.userId = userId;
    state.filterDates = std::move(filterDates);
    return state;
}
} // namespace

UserDevicesHistoryBloc::UserDevicesHistoryBloc(std::shared_ptr<domain::FetchUserSessionsUseCase> fetchUserSessions,
                                               QList<QDateTime> filterDates, std::shared_ptr<AppRouter> router,
                                               qint64 userId)
    : PagedListBloc(initialState(userId, std::move(filterDates)), std::move(router))
    , m_fetchUserSessions(std::move(fetchUserSessions))
{
}

std::shared_ptr<UserDevicesHistoryBloc>
UserDevicesHistoryBloc::make(std::shared_ptr<domain::FetchUserSessionsUseCase> fetchUserSessions,
                             QList<QDateTime> filterDates, std::shared_ptr<AppRouter> router, qint64 userId)
{
    std::shared_ptr<UserDevicesHistoryBloc> bloc(
        new UserDevicesHistoryBloc(std::move(fetchUserSessions), std::move(filterDates), std::move(router), userId));
    // Called on the finished object: during base construction a virtual call could not reach this
    // class's `fetch`.
    bloc->refresh();
    return bloc;
}

std::shared_ptr<UserDevicesHistoryBloc> UserDevicesHistoryBloc::create(qint64 userId, QList<QDateTime> filterDates)
{
    auto &r = Registry::instance();
    return make(r.get<domain::FetchUserSessionsUseCase>(), std::move(filterDates), r.get<AppRouter>(), userId);
}

QCoro::Task<domain::PaginationModel<domain::UserSessionWithDevice>>
UserDevicesHistoryBloc::fetch(const UserDevicesHistoryState &state)
{
    // One chosen day gives the same start and end, and no days leave both bounds unset. The
    // payload is a local of the coroutine, so it lives until the awaited call ends.
    const domain::FetchUserSessionsPayload payload{.userId = state.userId,
                                                   .page = state.paginationConfigState.page,
                                                   .countPerPage = state.paginationConfigState.countPerPage,
                                                   .startDate = state.startDate(),
                                                   .endDate = state.endDate()};
    co_return co_await m_fetchUserSessions->execute(payload);
}

} // namespace corvane
