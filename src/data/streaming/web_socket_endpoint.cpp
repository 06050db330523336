#include "data/streaming/web_socket_endpoint.h"

#include "protocol/client/endpoint_handle.h"

namespace corvane {

WebSocketEndpoint::WebSocketEndpoint(protocol::EndpointHandle &endpoint)
    : m_endpoint(endpoint)
{
}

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
    // The endpoint's stream takes one listener: the stream this endpoint already follows is let go
    // first. A stream left listened by an earlier owner (the handle outlives sign-outs) is replaced
    // by listen() itself.
    if (m_listening)
        reset();
    m_latestEntity.add(Entity{});
    m_subscription = m_endpoint.listen([this](const protocol::ProtocolObject &entity) {
        if (!m_closed)
            m_latestEntity.add(Entity{entity});
    });
    m_listening = true;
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
    // The handle belongs to the client, which outlives this endpoint: hand it back with a fresh
    // stream, so the next sign-in's endpoint can follow it.
    if (m_listening)
        reset();
    m_subscription.cancel();
}

} // namespace corvane
