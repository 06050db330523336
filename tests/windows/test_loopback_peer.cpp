// The owner of the other end of a loopback connection, from GetExtendedTcpTable and the owning
// process's token. Under Wine the table and the tokens are Wine's; what is checked is that our own
// connection is found in it, by the right row, and counted as the current user's.
#include <doctest/doctest.h>

#include "native/loopback_peer.h"

// Winsock first: windows.h would otherwise bring the old winsock.h.
#include <winsock2.h>

#include <windows.h>
#include <ws2tcpip.h>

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

TEST_CASE("our own loopback connection is found and is the current user's")
{
    LoopbackConnection c;
    const TcpEnd ours = TcpEnd::ipv4(INADDR_LOOPBACK, c.serverPort);
    const TcpEnd peer = TcpEnd::ipv4(INADDR_LOOPBACK, c.clientPort);
    CHECK(tcpPeerOwner(ours, peer) == TcpPeerOwner::currentUser);
    // Ends that make no connection are not found.
    CHECK(tcpPeerOwner(ours, TcpEnd::ipv4(INADDR_LOOPBACK, std::uint16_t(c.clientPort + 1))) == TcpPeerOwner::notFound);
    CHECK(tcpPeerOwner(TcpEnd::ipv4(INADDR_LOOPBACK, std::uint16_t(c.serverPort + 1)), peer) == TcpPeerOwner::notFound);
}

TEST_CASE("the current process's user reads as a SID")
{
    const std::string sid = processUserSid(GetCurrentProcessId());
    CHECK(sid.rfind("S-1-", 0) == 0);
    // A process that does not exist has no user.
    CHECK(processUserSid(0xfffffff0UL).empty());
}
