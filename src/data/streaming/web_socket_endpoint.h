#pragma once

#include "core/streams/value_stream.h"
#include "protocol/protocol_entity.h"

#include <optional>

namespace corvane {

namespace protocol {
class EndpointHandle;
}

// One streamed endpoint: the latest entity the server pushed to it on the current connection,
// replayed to every new listener. Empty (none) until the first push of a connection.
class WebSocketEndpoint
{
public:
    using Entity = std::optional<protocol::ProtocolObject>;

    explicit WebSocketEndpoint(protocol::EndpointHandle &endpoint);
    ~WebSocketEndpoint();
    WebSocketEndpoint(const WebSocketEndpoint &) = delete;
    WebSocketEndpoint &operator=(const WebSocketEndpoint &) = delete;

    // Marks the endpoint as wanted; the stream replays its current value to a new listener.
    ValueStream<Entity> onChanged();
    // On a new connection: empties the latest entity and follows the endpoint's pushes, but only
    // once somebody asked for them.
    void setUpListener();
    // On a lost connection: the endpoint's stream ends and a fresh one takes its place, so pushes
    // of the old connection stop. The latest entity stays until the next connection.
    void reset();
    // Nothing is put into the stream afterwards.
    void dispose();

    bool hasListener() const { return m_hasListener; }

private:
    protocol::EndpointHandle &m_endpoint;
    ValueStream<Entity> m_latestEntity{Entity{}};
    bool m_hasListener = false;
    bool m_listening = false;
    bool m_closed = false;
    Subscription m_subscription;
};

} // namespace corvane
