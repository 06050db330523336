#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

class QLocalServer;

namespace corvane {

// One running program per user session. The first start holds a lock file in a folder only the
// user can enter (platform::instanceFolder) and listens on a local socket beside it; a later start
// (the log-on entry plus a manual start) finds the lock taken, asks the running one to show its
// window and ends. A lock left by a crashed program names a process that no longer runs and is
// taken over. Whenever the lock cannot do its job (no private folder, a holder that does not
// answer) the start says so in the log and runs anyway.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // `name` keeps programs apart (the application's name); the folder defaults to
    // platform::instanceFolder().
    explicit SingleInstance(const QString &name, const QString &folder = {}, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True: this process should run (it holds the lock, or the lock could not be had or the holder
    // did not answer within the wait; both logged). False: another one runs and has been asked to
    // show itself; this process should end.
    bool claim(std::chrono::milliseconds handOverWait = std::chrono::seconds(3));

    // The instance that claimed in this process, if any.
    static SingleInstance *current();

    QString lockPath() const { return m_lockPath; }
    QString socketName() const { return m_socketName; }

Q_SIGNALS:
    // A later start asked for the window.
    void activationRequested();

private:
    bool listen();
    bool handOver(std::chrono::milliseconds wait) const;
    void onConnection();

    QString m_lockPath;
    QString m_socketName;
    std::unique_ptr<QLockFile> m_lock; // none without a private folder
    QLocalServer *m_server = nullptr;
};

} // namespace corvane
