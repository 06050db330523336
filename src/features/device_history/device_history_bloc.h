/*
 * Specialises the general paged list for the sessions of one device. The base class brings the
 * paging and the event handlers, and this class adds the request, which fetch() builds wholly from
 * the state passed in, so the caller decides which page, dates and device are asked for.
 */
#pragma once

#include "features/device_history/device_history_state.h"
#include "features/paged_list/paged_list_bloc.h"

namespace corvane {

namespace domain {
class FetchMySessionsUseCase;
}

using DeviceHistoryEvent = PagedListEvent;

class DeviceHistoryBloc : public PagedListBloc<DeviceHistoryState, domain::DeviceSession>
{
public:
    // Starts loading page 1 at once.
    static std::shared_ptr<DeviceHistoryBloc> make(qint64 deviceSessionId,
                                                   std::shared_ptr<domain::FetchMySessionsUseCase> fetchMySessions,
                                                   std::shared_ptr<AppRouter> router);
    // From the registry.
    static std::shared_ptr<DeviceHistoryBloc> create(qint64 deviceSessionId);

protected:
    DeviceHistoryBloc(qint64 deviceSessionId, std::shared_ptr<domain::FetchMySessionsUseCase> fetchMySessions,
                      std::shared_ptr<AppRouter> router);
    QCoro::Task<> handle(DeviceHistoryEvent event) override
    {
        // No on() is declared in this class, so the visit picks among the overloads inherited from
        // the base.
        return std::visit([this](auto e) { return on(std::move(e)); }, std::move(event));
    }
    QCoro::Task<domain::PaginationModel<domain::DeviceSession>> fetch(const DeviceHistoryState &state) override;

private:
    std::shared_ptr<domain::FetchMySessionsUseCase> m_fetchMySessions;
};

} // namespace corvane
