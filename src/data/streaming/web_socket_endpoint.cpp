#include "data/streaming/web_socket_endpoint.h"

#include "protocol/client/endpoint_handle.h"

#include <QLoggingCategory>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcWebSocketEndpoint, "corvane.streaming.endpoint")

namespace corvane {

WebSocketEndpoint::WebSocketEndpoint(protocol::EndpointHandle &endpoint) : m_endpoint(endpoint) {}

WebSocketEndpoint::~WebSocketEndpoint() = default;

ValueStream<WebSocketEndpoint::Entity> WebSocketEndpoint::onChanged()
{
    m_hasListener = true;
    return m_latestEntity;
}

void WebSocketEndpoint::setUpListener()
{
    if (!m_hasListener || m_closed)
        return;
    // The endpoint's stream takes one listener: a stream this endpoint already follows is replaced
    // first. Nothing is lost by that, as pushes are held only while nobody listens.
    if (m_listening)
        reset();
    m_latestEntity.add(Entity{});
    try {
        m_subscription = m_endpoint.listen([this](const protocol::ProtocolObject &entity) {
            if (!m_closed)
                m_latestEntity.add(Entity{entity});
        });
        m_listening = true;
    } catch (const std::logic_error &e) {
        // Somebody else follows this endpoint; the pushes are theirs until the next connection.
        qCWarning(lcWebSocketEndpoint).noquote() << e.what();
    }
}

void WebSocketEndpoint::reset()
{
    m_subscription.cancel();
    m_endpoint.reset();
    m_listening = false;
}

void WebSocketEndpoint::dispose()
{
    m_closed = true;
    m_subscription.cancel();
}

} // namespace corvane
