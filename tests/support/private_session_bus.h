#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace corvane::test {

// A D-Bus session bus of the test's own, so notification tests never touch the user's bus.
class PrivateSessionBus
{
public:
    ~PrivateSessionBus()
    {
        m_daemon.kill();
        m_daemon.waitForFinished();
    }

    static bool isAvailable() { return !QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty(); }

    // Starts the daemon and answers its address, or empty text when it does not come up. A
    // configuration file makes it another kind of bus (a stand-in system bus).
    QString start(const QString &configFile = {})
    {
        const QString kind =
            configFile.isEmpty() ? QStringLiteral("--session") : QStringLiteral("--config-file=") + configFile;
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {kind, QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted())
            return {};
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(10000)) {
        }
        return QString::fromUtf8(m_daemon.readLine()).trimmed();
    }

private:
    QProcess m_daemon;
};

} // namespace corvane::test
