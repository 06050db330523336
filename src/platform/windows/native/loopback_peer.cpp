/*
 * Finds which process holds the other end of a local TCP connection and whether it runs as the
 * same user. tcpPeerOwner drives the path: the connection tables give a process id, the process
 * gives its token, and the token's SID is compared with this process's own. IPv4 and IPv6 ends
 * share one 16-byte form, so one comparison serves both tables. A process that cannot be opened
 * counts as another user's, whereas an unreadable table throws.
 */
#include "loopback_peer.h"

#include "native_error.h"
#include "utf.h"

// Winsock first: windows.h would otherwise bring the old winsock.h.
#include <winsock2.h>

#include <windows.h>
#include <ws2tcpip.h>

#include <iphlpapi.h>
#include <sddl.h>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace corvane::platform::native {

namespace {

struct HandleCloser
{
    void operator()(HANDLE handle) const
    {
        if (handle)
            CloseHandle(handle);
    }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// The TOKEN_USER of a process, or nothing when its process or token cannot be opened (a process of
// another user, a protected one, or one that is gone).
std::optional<std::vector<BYTE>> tokenUser(DWORD processId)
{
    const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process)
        return std::nullopt;
    HANDLE tokenHandle = nullptr;
    if (!OpenProcessToken(process.get(), TOKEN_QUERY, &tokenHandle))
        return std::nullopt;
    const UniqueHandle token(tokenHandle);
    DWORD size = 0;
    // This call is expected to fail; it only reports the size needed, which covers the structure
    // and the SID behind it.
    GetTokenInformation(tokenHandle, TokenUser, nullptr, 0, &size);
    if (size < sizeof(TOKEN_USER))
        return std::nullopt;
    std::vector<BYTE> buffer(size);
    if (!GetTokenInformation(tokenHandle, TokenUser, buffer.data(), size, &size))
        return std::nullopt;
    // User.Sid points into this same buffer, so the vector has to be moved out, never copied: a
    // copy's pointer would still refer to the old storage.
    return buffer;
}

// The whole table of one address family, with owning processes. The table can grow between the size
// query and the read, so the read is repeated a few times.
std::vector<BYTE> readTable(ULONG family)
{
    std::vector<BYTE> buffer;
    DWORD size = 0;
    // The first pass has no buffer and only learns the size, which leaves at most four real reads.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const DWORD result = GetExtendedTcpTable(buffer.empty() ? nullptr : buffer.data(), &size, FALSE, family,
                                                 TCP_TABLE_OWNER_PID_ALL, 0);
        if (result == NO_ERROR)
            return buffer;
        if (result != ERROR_INSUFFICIENT_BUFFER)
            throwWin32Error("GetExtendedTcpTable", result);
        // The spare 1024 bytes leave room for rows added before the next call, and size must then
        // state the enlarged buffer.
        buffer.assign(size + 1024, 0);
        size = DWORD(buffer.size());
    }
    throw NativeError("GetExtendedTcpTable kept growing while it was read");
}

bool isLive(DWORD state)
{
    // A listening row has no remote end, and TIME_WAIT and CLOSED rows stand for connections that
    // are over.
    return state != MIB_TCP_STATE_TIME_WAIT && state != MIB_TCP_STATE_LISTEN && state != MIB_TCP_STATE_CLOSED;
}

std::uint16_t portOf(DWORD tablePort)
{
    // Only the low 16 bits hold the port, in network order: port 8080 (0x1F90) appears as 0x901F
    // on a little-endian machine and is swapped back here.
    return ntohs(static_cast<u_short>(tablePort & 0xffff));
}

TcpEnd endOf(DWORD networkOrderAddress, DWORD tablePort)
{
    TcpEnd end;
    end.address[10] = 0xff;
    end.address[11] = 0xff;
    // The table's address is already in network order, so its bytes are copied unswapped after the
    // ::ffff prefix.
    std::memcpy(end.address.data() + 12, &networkOrderAddress, 4);
    end.port = portOf(tablePort);
    return end;
}

TcpEnd endOf(const UCHAR (&address)[16], DWORD tablePort)
{
    TcpEnd end;
    std::memcpy(end.address.data(), address, 16);
    end.port = portOf(tablePort);
    return end;
}

bool runningUnderWine()
{
    // Wine's ntdll exports this function and Windows' does not.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

bool same(const TcpEnd &a, const TcpEnd &b)
{
    return a.address == b.address && a.port == b.port;
}

} // namespace

std::optional<unsigned long> tcpOwningProcess(const TcpEnd &ours, const TcpEnd &peer)
{
    {
        const std::vector<BYTE> buffer = readTable(AF_INET);
        if (!buffer.empty()) {
            const auto *table = reinterpret_cast<const MIB_TCPTABLE_OWNER_PID *>(buffer.data());
            for (DWORD i = 0; i < table->dwNumEntries; ++i) {
                const MIB_TCPROW_OWNER_PID &row = table->table[i];
                if (isLive(row.dwState) && same(endOf(row.dwLocalAddr, row.dwLocalPort), peer) &&
                    same(endOf(row.dwRemoteAddr, row.dwRemotePort), ours))
                    return row.dwOwningPid;
            }
        }
    }
    const std::vector<BYTE> buffer = readTable(AF_INET6);
    if (!buffer.empty()) {
        const auto *table = reinterpret_cast<const MIB_TCP6TABLE_OWNER_PID *>(buffer.data());
        for (DWORD i = 0; i < table->dwNumEntries; ++i) {
            const MIB_TCP6ROW_OWNER_PID &row = table->table[i];
            if (isLive(row.dwState) && same(endOf(row.ucLocalAddr, row.dwLocalPort), peer) &&
                same(endOf(row.ucRemoteAddr, row.dwRemotePort), ours))
                return row.dwOwningPid;
        }
    }
    return std::nullopt;
}

TcpEnd TcpEnd::ipv4(std::uint32_t hostOrderAddress, std::uint16_t port)
{
    TcpEnd end;
    end.address[10] = 0xff;
    end.address[11] = 0xff;
    // Takes the address in host order and stores the high byte first: 0x7F000001 becomes 127, 0,
    // 0, 1.
    end.address[12] = std::uint8_t(hostOrderAddress >> 24);
    end.address[13] = std::uint8_t(hostOrderAddress >> 16);
    end.address[14] = std::uint8_t(hostOrderAddress >> 8);
    end.address[15] = std::uint8_t(hostOrderAddress);
    end.port = port;
    return end;
}

bool runsAsCurrentUser(unsigned long processId)
{
    const auto mine = tokenUser(GetCurrentProcessId());
    const auto theirs = tokenUser(processId);
    // Either side being unreadable gives false, so a failure never passes as a match.
    if (!mine || !theirs)
        return false;
    const auto *a = reinterpret_cast<const TOKEN_USER *>(mine->data());
    const auto *b = reinterpret_cast<const TOKEN_USER *>(theirs->data());
    return EqualSid(a->User.Sid, b->User.Sid) != FALSE;
}

TcpPeerOwner tcpPeerOwner(const TcpEnd &ours, const TcpEnd &peer)
{
    const std::optional<unsigned long> processId = tcpOwningProcess(ours, peer);
    if (!processId)
        return TcpPeerOwner::notFound;
    // Answers for a connection within this process without opening any token.
    if (*processId == GetCurrentProcessId())
        return TcpPeerOwner::currentUser;
    // Outside Wine, process 0 falls through to runsAsCurrentUser, which cannot open it, and so
    // ends as otherUser.
    if (*processId == 0 && runningUnderWine())
        return TcpPeerOwner::unreported;
    return runsAsCurrentUser(*processId) ? TcpPeerOwner::currentUser : TcpPeerOwner::otherUser;
}

std::string processUserSid(unsigned long processId)
{
    const auto user = tokenUser(processId);
    if (!user)
        return {};
    LPWSTR text = nullptr;
    if (!ConvertSidToStringSidW(reinterpret_cast<const TOKEN_USER *>(user->data())->User.Sid, &text))
        return {};
    std::string out;
    // Caught here so that the system's string is still freed; the result then stays empty.
    try {
        out = toUtf8(text);
    } catch (const NativeError &) {
    }
    LocalFree(text);
    return out;
}

} // namespace corvane::platform::native
