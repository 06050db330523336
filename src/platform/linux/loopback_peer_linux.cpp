#include "platform/loopback_peer.h"

#include <QFile>
#include <QList>

#include <unistd.h>

#include <array>
#include <cstring>
#include <optional>

namespace corvane::platform {

namespace {

// An address in the 16-byte form, IPv4 as IPv4-mapped IPv6, so the two tables compare alike.
using Address16 = std::array<quint8, 16>;

Address16 toAddress16(const QHostAddress &address)
{
    Address16 out{};
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    if (isV4) {
        out[10] = 0xff;
        out[11] = 0xff;
        out[12] = quint8(v4 >> 24);
        out[13] = quint8(v4 >> 16);
        out[14] = quint8(v4 >> 8);
        out[15] = quint8(v4);
        return out;
    }
    const Q_IPV6ADDR v6 = address.toIPv6Address();
    std::memcpy(out.data(), v6.c, 16);
    return out;
}

// "0100007F:1F90" or the 32-digit IPv6 form. The kernel prints each 32-bit word of the address
// as a number in the machine's byte order, so the word's bytes in memory are the address's bytes.
std::optional<std::pair<Address16, quint16>> parseEnd(const QByteArray &text)
{
    const qsizetype colon = text.indexOf(':');
    if (colon != 8 && colon != 32)
        return std::nullopt;
    Address16 address{};
    const int words = int(colon / 8);
    quint8 *target = address.data();
    if (words == 1) {
        address[10] = 0xff;
        address[11] = 0xff;
        target += 12;
    }
    for (int i = 0; i < words; ++i) {
        bool ok = false;
        const quint32 word = text.mid(i * 8, 8).toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        std::memcpy(target + 4 * i, &word, 4);
    }
    bool ok = false;
    const uint port = text.mid(colon + 1).toUInt(&ok, 16);
    if (!ok || port > 0xffff)
        return std::nullopt;
    return std::make_pair(address, quint16(port));
}

constexpr QByteArrayView timeWait = "06";
constexpr QByteArrayView listening = "0A";

} // namespace

LoopbackPeer loopbackPeerOwner(const QHostAddress &localAddress, quint16 localPort, const QHostAddress &peerAddress,
                               quint16 peerPort)
{
    // The peer's own socket is the row whose local end is the peer and whose remote end is us; its
    // owner is the user that made that socket. (Our accepted socket is the mirror row, and ours.)
    const Address16 ours = toAddress16(localAddress);
    const Address16 theirs = toAddress16(peerAddress);
    for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(QString::fromLatin1(table));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // The tables are generated as they are read: read to the end in one go.
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> fields = lines[i].simplified().split(' ');
            if (fields.size() < 8)
                continue;
            if (fields[3] == timeWait || fields[3] == listening)
                continue;
            const auto local = parseEnd(fields[1]);
            const auto remote = parseEnd(fields[2]);
            if (!local || !remote || local->first != theirs || local->second != peerPort || remote->first != ours ||
                remote->second != localPort)
                continue;
            bool ok = false;
            const uint uid = fields[7].toUInt(&ok);
            if (!ok)
                return LoopbackPeer::otherUser;
            return uid == uint(::geteuid()) ? LoopbackPeer::sameUser : LoopbackPeer::otherUser;
        }
    }
    return LoopbackPeer::unknown;
}

} // namespace corvane::platform
