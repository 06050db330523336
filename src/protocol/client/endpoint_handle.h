#pragma once

#include "core/streams/value_stream.h"
#include "protocol/protocol_entity.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace corvane::protocol {

class Caller;

// One endpoint of a module: its full name ("devices.deviceStatus") and the stream of entities the
// server pushes to it. The stream takes one listener at a time. While nobody listens only the
// latest push is held for the first listener: every push replaces the whole value, and a server
// that pushes to an endpoint nobody follows must not grow the client's memory.
class EndpointHandle
{
public:
    using Listener = std::function<void(const ProtocolObject &)>;

    EndpointHandle(Caller &caller, QString name);
    virtual ~EndpointHandle();
    EndpointHandle(const EndpointHandle &) = delete;
    EndpointHandle &operator=(const EndpointHandle &) = delete;

    const QString &name() const { return m_name; }
    Caller &caller() const { return m_caller; }

    // Starts listening: the held push is delivered at once, later ones as they come. `onDone` runs
    // when the stream is closed by reset(). A stream that already had its listener (an earlier
    // owner's, the handle outlives sign-outs) is closed first, as by reset(), and the new listener
    // follows a fresh one. Cancelling the subscription drops later pushes until the next listen()
    // or reset().
    [[nodiscard]] Subscription listen(Listener onData, std::function<void()> onDone = {});

    // Closes the current stream (its listener gets onDone) and puts a fresh one in its place.
    void reset();

    // A push from the server for this endpoint.
    void push(ProtocolObject value);

    bool hasListener() const;
    // 0 or 1: only the latest push waits for a listener.
    std::size_t heldCount() const;

private:
    struct Stream
    {
        std::optional<ProtocolObject> held;
        Listener onData;
        std::function<void()> onDone;
        bool listened = false;
        bool cancelled = false;
        bool closed = false;
    };

    Caller &m_caller;
    QString m_name;
    std::shared_ptr<Stream> m_stream;
};

} // namespace corvane::protocol
