#pragma once

#include <QHostAddress>
#include <QtGlobal>

namespace corvane::platform {

// Who holds the other end of a TCP connection on this machine that this process accepted.
enum class LoopbackPeer {
    sameUser,   // a process of the user this program runs as
    otherUser,  // a process of another user (or one whose owner cannot be read: another user's)
    unknown,    // no such connection in the system's table (closed meanwhile), or the table is unreadable
    unreported, // the connection is listed but the system names no owner for it (Wine lists every
                // connection as owned by process 0): nobody can be told apart, this user included
};

// Looks the connection up by its two ends, as this process sees them: `local` is this side (the
// listening port), `peer` the connecting side. The system's connection table is read afresh on
// every call. Never throws.
LoopbackPeer loopbackPeerOwner(const QHostAddress &localAddress, quint16 localPort, const QHostAddress &peerAddress,
                               quint16 peerPort);

} // namespace corvane::platform
