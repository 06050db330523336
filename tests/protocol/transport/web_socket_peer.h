#pragma once

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>

namespace corvane::test {

// tests/protocol/transport/web_socket_peer.py as a child process serving one case on a free
// loopback port; what it saw from the client comes back as lines.
class WebSocketPeer
{
public:
    static QString python()
    {
        // Debian's interpreter, which has python3-websockets (a python3 earlier on PATH may not).
        const QString system = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
        return system.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("python3")) : system;
    }

    // Empty on success, else why the peer could not start.
    QString start(const QString &testCase, const QStringList &arguments = {},
                  const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(python(), QStringList{QStringLiteral(CORVANE_WEB_SOCKET_PEER), testCase} + arguments);
        if (!m_process.waitForStarted(10000))
            return QStringLiteral("python3 did not start");
        for (int i = 0; i < 200 && m_port == 0; ++i) {
            if (!m_process.canReadLine() && !m_process.waitForReadyRead(100) && m_process.state() != QProcess::Running)
                break;
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                if (line.startsWith(QLatin1String("port ")))
                    m_port = line.mid(5).toInt();
            }
        }
        if (m_port == 0)
            return QStringLiteral("the peer did not listen: %1")
                .arg(QString::fromUtf8(m_process.readAllStandardError()));
        return {};
    }

    int port() const { return m_port; }

    // Everything the peer reported, once it has ended (it ends after its one connection).
    QStringList finish()
    {
        if (!m_process.waitForFinished(20000))
            m_process.kill();
        QStringList lines;
        for (const QByteArray &line : m_process.readAllStandardOutput().split('\n')) {
            if (!line.trimmed().isEmpty())
                lines << QString::fromUtf8(line.trimmed());
        }
        m_errors = QString::fromUtf8(m_process.readAllStandardError());
        return lines;
    }
    QString errors() const { return m_errors; }

    ~WebSocketPeer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

private:
    QProcess m_process;
    int m_port = 0;
    QString m_errors;
};

} // namespace corvane::test
