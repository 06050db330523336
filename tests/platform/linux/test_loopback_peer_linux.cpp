// The owner of a loopback connection's other end, read from the kernel's connection tables.
#include "platform/loopback_peer.h"
#include "support/connect_as_user.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

using namespace corvane;
using platform::LoopbackPeer;

// Each test opens a real TCP connection over loopback and asks about it from the accepted side:
// our own address and port go first, then the peer's, so the answer is about the process that
// connected. A client in this same process gives sameUser; otherUser takes a child process running
// under another user id, which only root can start.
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
        // Port 0 lets the system pick a free port, which the client then reads from serverPort().
        // On a machine without IPv6 loopback the listen fails, and that row is skipped instead of
        // failing.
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
        // Both unknown and sameUser pass here, as the closing connection may or may not still be
        // in the tables; only otherUser would be wrong.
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
        // WNOHANG makes waitpid return 0 while the child still runs, so the wait is retried and
        // gives up after 20 seconds instead of blocking for good.
        QVERIFY(QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 20000));
        // The exit code has a meaning only if the child ended by itself; one killed by a signal
        // fails here first.
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }
};

QTEST_GUILESS_MAIN(TestLoopbackPeerLinux)
#include "test_loopback_peer_linux.moc"
