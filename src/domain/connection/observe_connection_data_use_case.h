/*
 * Gives callers the repository's stream of connection data, in which failures arrive as elements
 * beside the records.
 */
#pragma once

#include "core/use_case/use_case.h"
#include "domain/connection/connection_repository.h"

#include <memory>

namespace corvane::domain {

class ObserveConnectionDataUseCase : public StreamUseCase<DeviceConnectionDataEvent>
{
public:
    explicit ObserveConnectionDataUseCase(std::shared_ptr<ConnectionRepository> repository)
        : m_repository(std::move(repository))
    {
    }
    ValueStream<DeviceConnectionDataEvent> execute(const NoParams &) override
    {
        // Nothing is kept between calls: executing twice asks the repository for two streams.
        return m_repository->observeConnectionData();
    }

private:
    std::shared_ptr<ConnectionRepository> m_repository;
};

} // namespace corvane::domain
