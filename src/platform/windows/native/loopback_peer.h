#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace corvane::platform::native {

// One end of a TCP connection: the address in its 16-byte form (IPv4 as the IPv4-mapped IPv6
// address ::ffff:a.b.c.d), bytes in network order, and the port.
struct TcpEnd
{
    std::array<std::uint8_t, 16> address{};
    std::uint16_t port = 0;

    static TcpEnd ipv4(std::uint32_t hostOrderAddress, std::uint16_t port);
};

enum class TcpPeerOwner {
    currentUser, // the owning process runs as the user of this process
    otherUser,   // another user's process, or one whose user cannot be read
    notFound,    // no such connection in the table
    unreported,  // listed with no owning process (process 0), which only Wine answers for a live one
};

// The process that owns the connection whose local end is `peer` and whose remote end is `ours`:
// the peer's own socket, as GetExtendedTcpTable lists it (IPv4 and IPv6 tables, live states only).
// Nothing when there is no such row. Throws NativeError when the table cannot be read.
std::optional<unsigned long> tcpOwningProcess(const TcpEnd &ours, const TcpEnd &peer);

// Whether the process's token names the user of this process's token. False when the process or
// its token cannot be opened (another user's process, a protected one, one that is gone, pid 0).
bool runsAsCurrentUser(unsigned long processId);

// tcpOwningProcess, then runsAsCurrentUser. Throws NativeError when the table cannot be read.
// Windows never lists a live connection under process 0 (the idle process); Wine lists all of them
// there, so under Wine that answer is `unreported`, and on Windows another user's.
TcpPeerOwner tcpPeerOwner(const TcpEnd &ours, const TcpEnd &peer);

// The user a process runs as, as a string SID ("S-1-5-21-…"); empty when the process or its token
// cannot be opened.
std::string processUserSid(unsigned long processId);

} // namespace corvane::platform::native
