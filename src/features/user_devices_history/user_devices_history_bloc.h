/*
 * Declares the paged container for one person's device sessions, which adds to the shared paging
 * only a use case and the request made with it. Its events are those of the paged list, and
 * callers obtain it through the two factories.
 */
#pragma once

#include "features/paged_list/paged_list_bloc.h"
#include "features/user_devices_history/user_devices_history_state.h"

namespace corvane {

namespace domain {
class FetchUserSessionsUseCase;
}

using UserDevicesHistoryEvent = PagedListEvent;

class UserDevicesHistoryBloc : public PagedListBloc<UserDevicesHistoryState, domain::UserSessionWithDevice>
{
public:
    // Starts loading page 1 at once, bounded by the dates handed over.
    static std::shared_ptr<UserDevicesHistoryBloc>
    make(std::shared_ptr<domain::FetchUserSessionsUseCase> fetchUserSessions, QList<QDateTime> filterDates,
         std::shared_ptr<AppRouter> router, qint64 userId);
    // Needs the use case and the router in the registry.
    static std::shared_ptr<UserDevicesHistoryBloc> create(qint64 userId, QList<QDateTime> filterDates);

protected:
    // Protected, so that outside code gets a container whose loading has begun.
    UserDevicesHistoryBloc(std::shared_ptr<domain::FetchUserSessionsUseCase> fetchUserSessions,
                           QList<QDateTime> filterDates, std::shared_ptr<AppRouter> router, qint64 userId);
    QCoro::Task<> handle(UserDevicesHistoryEvent event) override
    {
        return std::visit([this](auto e) { return on(std::move(e)); }, std::move(event));
    }
    // Builds the request from the state passed in.
    QCoro::Task<domain::PaginationModel<domain::UserSessionWithDevice>>
    fetch(const UserDevicesHistoryState &state) override;

private:
    std::shared_ptr<domain::FetchUserSessionsUseCase> m_fetchUserSessions;
};

} // namespace corvane
