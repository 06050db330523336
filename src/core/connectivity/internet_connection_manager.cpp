#include "core/connectivity/internet_connection_manager.h"

namespace corvane {

InternetConnectionManager::InternetConnectionManager(std::unique_ptr<platform::ConnectivityObserver> observer)
    : m_observer(std::move(observer))
{
    if (!m_observer)
        return;
    // The platform answers at once, so the first value is known before anybody asks; the stream
    // still begins at none for listeners attached before this point (there are none).
    m_stream.add(m_observer->current());
    // The observer is owned here and stops reporting when destroyed, so `this` outlives every call.
    m_observer->start([this](ConnectivityKind kind) { m_stream.add(kind); });
}

std::shared_ptr<InternetConnectionManager> InternetConnectionManager::create()
{
    return std::make_shared<InternetConnectionManager>(platform::createConnectivityObserver());
}

InternetConnectionManager::~InternetConnectionManager() = default;

bool InternetConnectionManager::hasInternet() const
{
    return currentKind() != ConnectivityKind::none;
}

ConnectivityKind InternetConnectionManager::currentKind() const
{
    return m_stream.value().value_or(ConnectivityKind::none);
}

} // namespace corvane
