/*
 * Converts both ends of a connection to the native form, asks the native lookup who owns the
 * peer's end and maps the answer to LoopbackPeer. A failed lookup is logged and answered as
 * unknown, so a NativeError does not reach the caller.
 */
#include "platform/loopback_peer.h"

#include "platform/windows/native/loopback_peer.h"
#include "platform/windows/native/native_error.h"

#include <QLoggingCategory>

#include <cstring>

Q_LOGGING_CATEGORY(lcLoopbackPeer, "corvane.platform.loopback")

namespace corvane::platform {

namespace {

native::TcpEnd toEnd(const QHostAddress &address, quint16 port)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    if (isV4)
        return native::TcpEnd::ipv4(v4, port);
    native::TcpEnd end;
    const Q_IPV6ADDR v6 = address.toIPv6Address();
    // The 16 bytes are already in network order, so they are copied as they stand.
    std::memcpy(end.address.data(), v6.c, 16);
    end.port = port;
    return end;
}

} // namespace

LoopbackPeer loopbackPeerOwner(const QHostAddress &localAddress, quint16 localPort, const QHostAddress &peerAddress,
                               quint16 peerPort)
{
    try {
        switch (native::tcpPeerOwner(toEnd(localAddress, localPort), toEnd(peerAddress, peerPort))) {
        case native::TcpPeerOwner::currentUser:
            return LoopbackPeer::sameUser;
        case native::TcpPeerOwner::otherUser:
            return LoopbackPeer::otherUser;
        case native::TcpPeerOwner::notFound:
            return LoopbackPeer::unknown;
        case native::TcpPeerOwner::unreported:
            return LoopbackPeer::unreported;
        }
    } catch (const native::NativeError &e) {
        qCWarning(lcLoopbackPeer).noquote() << "the connection table cannot be read:" << e.what();
    }
    // Reached after a logged failure, or if the lookup returns a value that no case names.
    return LoopbackPeer::unknown;
}

} // namespace corvane::platform
