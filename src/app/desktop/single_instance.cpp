#include "app/desktop/single_instance.h"

#include "platform/instance_folder.h"
#include "platform/platform_error.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QThread>

Q_LOGGING_CATEGORY(lcSingleInstance, "corvane.instance")

namespace corvane {

namespace {
constexpr QByteArrayView kActivate = "activate\n";
constexpr QByteArrayView kAcknowledge = "ok\n";
constexpr unsigned long kRetryPauseMs = 100;

SingleInstance *s_current = nullptr;

// The private folder, or empty (with the reason logged) when there is none: a lock in a folder
// others can write to could be taken or answered by them.
QString privateFolderOr(const QString &folder)
{
    if (!folder.isEmpty())
        return folder;
    try {
        return platform::instanceFolder();
    } catch (const platform::PlatformError &e) {
        qCWarning(lcSingleInstance).noquote() << "no private folder for the single-instance lock:" << e.text();
        return {};
    }
}
} // namespace

SingleInstance::SingleInstance(const QString &name, const QString &folder, QObject *parent)
    : QObject(parent)
{
    const QString privateFolder = privateFolderOr(folder);
    if (privateFolder.isEmpty())
        return;
    m_lockPath = QDir(privateFolder).filePath(name + QStringLiteral(".lock"));
    m_socketName = QDir(privateFolder).filePath(name + QStringLiteral(".socket"));
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    // Staleness is decided by whether the holder still runs, never by the lock's age: the
    // program runs for weeks.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    if (s_current == this)
        s_current = nullptr;
}

SingleInstance *SingleInstance::current()
{
    return s_current;
}

bool SingleInstance::claim(std::chrono::milliseconds handOverWait)
{
    if (!m_lock) {
        qCWarning(lcSingleInstance) << "starting without the single-instance lock";
        s_current = this;
        return true;
    }
    if (m_lock->tryLock(0)) {
        if (!listen())
            qCWarning(lcSingleInstance).noquote()
                << "a later start cannot reach this one:" << (m_server ? m_server->errorString() : QString());
        s_current = this;
        return true;
    }
    if (m_lock->error() != QLockFile::LockFailedError) {
        // The folder cannot hold a lock: better two programs than none.
        qCWarning(lcSingleInstance).noquote() << "no single-instance lock at" << m_lockPath << "; running anyway";
        s_current = this;
        return true;
    }
    if (handOver(handOverWait))
        return false;
    // The holder runs but does not answer (stopped, or hung): a user who started the program must
    // get one that answers rather than nothing at all.
    qCWarning(lcSingleInstance).noquote()
        << "another instance holds" << m_lockPath << "but did not answer; starting without the lock";
    s_current = this;
    return true;
}

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left by a crash would refuse the listen; the lock says it is ours to clear.
    QLocalServer::removeServer(m_socketName);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
    return m_server->listen(m_socketName);
}

void SingleInstance::onConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                // Anything that is not our one short line is not a later start of ours.
                if (socket->bytesAvailable() > kActivate.size())
                    socket->abort();
                return;
            }
            const QByteArray line = socket->readLine();
            if (line != kActivate) {
                socket->abort();
                return;
            }
            socket->write(kAcknowledge.data(), kAcknowledge.size());
            socket->flush();
            socket->disconnectFromServer();
            qCInfo(lcSingleInstance) << "a later start asked for the window";
            Q_EMIT activationRequested();
        });
    }
}

bool SingleInstance::handOver(std::chrono::milliseconds wait) const
{
    // The running one may still be starting and not listening yet: try again until the wait ends.
    const QDeadlineTimer deadline(wait);
    while (true) {
        QLocalSocket socket;
        socket.connectToServer(m_socketName);
        if (socket.waitForConnected(int(std::max<qint64>(1, deadline.remainingTime())))) {
            socket.write(kActivate.data(), kActivate.size());
            socket.waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime())));
            while (!socket.canReadLine() &&
                   socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())))) {
            }
            if (socket.readLine() == kAcknowledge)
                return true;
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(kRetryPauseMs);
    }
}

} // namespace corvane
