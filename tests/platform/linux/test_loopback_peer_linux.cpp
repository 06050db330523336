// The owner of a loopback connection's other end, read from the kernel's connection tables.
#include "platform/loopback_peer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <grp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvane;
using platform::LoopbackPeer;

namespace {
// A child that becomes `uid`, connects to the IPv4 loopback port and waits until it is cut.
pid_t connectAsUser(uid_t uid, quint16 port)
{
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    ::alarm(20);
    if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
        ::_exit(2);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        ::_exit(3);
    char byte;
    ::_exit(::read(fd, &byte, 1) >= 0 ? 0 : 4);
}
} // namespace

class TestLoopbackPeerLinux : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ownConnectionIsTheSameUsers_data()
    {
        QTest::addColumn<QHostAddress>("address");
        QTest::newRow("IPv4") << QHostAddress(QHostAddress::LocalHost);
        QTest::newRow("IPv6") << QHostAddress(QHostAddress::LocalHostIPv6);
    }
    void ownConnectionIsTheSameUsers()
    {
        QFETCH(QHostAddress, address);
        QTcpServer server;
        if (!server.listen(address, 0))
            QSKIP("no loopback address of this family");
        QTcpSocket client;
        client.connectToHost(address, server.serverPort());
        QVERIFY(client.waitForConnected(2000));
        QVERIFY(server.waitForNewConnection(2000));
        QTcpSocket *accepted = server.nextPendingConnection();
        QVERIFY(accepted);
        QCOMPARE(platform::loopbackPeerOwner(accepted->localAddress(), accepted->localPort(), accepted->peerAddress(),
                                             accepted->peerPort()),
                 LoopbackPeer::sameUser);
        // Ends that make no connection.
        QCOMPARE(platform::loopbackPeerOwner(accepted->localAddress(), accepted->localPort(), accepted->peerAddress(),
                                             quint16(accepted->peerPort() + 1)),
                 LoopbackPeer::unknown);
        // Once the peer is gone its row is too (or it lingers closing, still ours).
        client.abort();
        QTRY_VERIFY(platform::loopbackPeerOwner(accepted->localAddress(), accepted->localPort(),
                                                accepted->peerAddress(),
                                                accepted->peerPort()) != LoopbackPeer::otherUser);
    }

    void anotherUsersConnectionIsTheirs()
    {
        if (::geteuid() != 0)
            QSKIP("needs root, to run a child process as another user");
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        const pid_t child = connectAsUser(65534, server.serverPort());
        QVERIFY(server.waitForNewConnection(5000));
        QTcpSocket *accepted = server.nextPendingConnection();
        QVERIFY(accepted);
        QCOMPARE(platform::loopbackPeerOwner(accepted->localAddress(), accepted->localPort(), accepted->peerAddress(),
                                             accepted->peerPort()),
                 LoopbackPeer::otherUser);
        accepted->abort();
        int status = 0;
        QVERIFY(QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 20000));
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }
};

QTEST_GUILESS_MAIN(TestLoopbackPeerLinux)
#include "test_loopback_peer_linux.moc"
