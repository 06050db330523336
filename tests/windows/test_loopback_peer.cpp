// The owner of the other end of a loopback connection, from GetExtendedTcpTable and the owning
// process's token. Under Wine the table and the tokens are Wine's; what is checked is that our own
// connection is found in it by the right row, and that process users are compared through their
// tokens; on Windows, that our own connection is the current user's.
#include <doctest/doctest.h>

#include "native/loopback_peer.h"
#include "wine_detection.h"

// Winsock first: windows.h would otherwise bring the old winsock.h.
#include <winsock2.h>

#include <windows.h>
#include <ws2tcpip.h>

#include <optional>
#include <string>

using namespace corvane::platform::native;

namespace {

std::uint16_t localPortOf(SOCKET socket)
{
    sockaddr_in address{};
    int length = sizeof address;
    REQUIRE(getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length) == 0);
    return ntohs(address.sin_port);
}

// A listener on 127.0.0.1, a client connected to it and the accepted end, all in this process.
struct LoopbackConnection
{
    SOCKET listener = INVALID_SOCKET;
    SOCKET client = INVALID_SOCKET;
    SOCKET accepted = INVALID_SOCKET;
    std::uint16_t serverPort = 0;
    std::uint16_t clientPort = 0;

    LoopbackConnection()
    {
        WSADATA data{};
        REQUIRE(WSAStartup(MAKEWORD(2, 2), &data) == 0);
        listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        REQUIRE(listener != INVALID_SOCKET);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        REQUIRE(bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
        REQUIRE(listen(listener, 1) == 0);
        serverPort = localPortOf(listener);
        client = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        address.sin_port = htons(serverPort);
        REQUIRE(connect(client, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
        accepted = accept(listener, nullptr, nullptr);
        REQUIRE(accepted != INVALID_SOCKET);
        clientPort = localPortOf(client);
    }
    ~LoopbackConnection()
    {
        closesocket(accepted);
        closesocket(client);
        closesocket(listener);
        WSACleanup();
    }
};

} // namespace

TEST_CASE("our own loopback connection is found by its two ends")
{
    LoopbackConnection c;
    const TcpEnd ours = TcpEnd::ipv4(INADDR_LOOPBACK, c.serverPort);
    const TcpEnd peer = TcpEnd::ipv4(INADDR_LOOPBACK, c.clientPort);
    const std::optional<unsigned long> owner = tcpOwningProcess(ours, peer);
    REQUIRE(owner.has_value());
    // Ends that make no connection are not found.
    CHECK(!tcpOwningProcess(ours, TcpEnd::ipv4(INADDR_LOOPBACK, std::uint16_t(c.clientPort + 1))));
    CHECK(!tcpOwningProcess(TcpEnd::ipv4(INADDR_LOOPBACK, std::uint16_t(c.serverPort + 1)), peer));
    CHECK(tcpPeerOwner(ours, TcpEnd::ipv4(INADDR_LOOPBACK, std::uint16_t(c.clientPort + 1))) == TcpPeerOwner::notFound);

    if (runningUnderWine()) {
        // Wine 8 lists every connection with owning process 0: it names no owner at all, which the
        // verdict says as such (on Windows process 0 owns no live connection).
        CHECK(*owner == 0);
        CHECK(tcpPeerOwner(ours, peer) == TcpPeerOwner::unreported);
    } else {
        CHECK(*owner == GetCurrentProcessId());
        CHECK(tcpPeerOwner(ours, peer) == TcpPeerOwner::currentUser);
    }
}

TEST_CASE("a process's user is compared through its token")
{
    CHECK(runsAsCurrentUser(GetCurrentProcessId()));
    CHECK(!runsAsCurrentUser(0));            // the idle process has no token to open
    CHECK(!runsAsCurrentUser(0xfffffff0UL)); // no such process

    // Another process of this user: a child started from this very program.
    wchar_t self[MAX_PATH];
    REQUIRE(GetModuleFileNameW(nullptr, self, MAX_PATH) > 0);
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\" --help";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION child{};
    REQUIRE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                           &startup, &child));
    CHECK(runsAsCurrentUser(child.dwProcessId));
    TerminateProcess(child.hProcess, 0);
    WaitForSingleObject(child.hProcess, 5000);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
}

TEST_CASE("the current process's user reads as a SID")
{
    const std::string sid = processUserSid(GetCurrentProcessId());
    CHECK(sid.rfind("S-1-", 0) == 0);
    // A process that does not exist has no user.
    CHECK(processUserSid(0xfffffff0UL).empty());
}
