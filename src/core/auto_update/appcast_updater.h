#pragma once

#include "core/auto_update/appcast_item.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <stdexcept>

class QNetworkAccessManager;
class QTimer;

namespace corvane {

class UpdatePrompt;

// A download that is refused or failed. `messageKey` is what the user is told.
class UpdateDownloadError : public std::runtime_error
{
public:
    UpdateDownloadError(const QString &text, QString messageKey)
        : std::runtime_error(text.toStdString())
        , m_messageKey(std::move(messageKey))
    {
    }
    QString messageKey() const { return m_messageKey; }

private:
    QString m_messageKey;
};

// The built-in appcast client: reads the feed, picks the newest item for this platform, and when it
// is newer than the running build offers it to the user. A download is kept only when its Ed25519
// signature verifies with the configured public key.
class AppcastUpdater : public QObject
{
    Q_OBJECT

public:
    using PromptResolver = std::function<std::shared_ptr<UpdatePrompt>()>;

    struct Settings
    {
        QUrl feedUrl;
        QByteArray publicKey;   // 32 raw bytes
        QString runningVersion; // "major.minor.patch.build"
        QString platformOs;     // "linux-x64"
        QString downloadDir;
        PromptResolver prompt;
    };

    static constexpr qint64 maxFeedBytes = 1 << 20;
    static constexpr qint64 maxDownloadBytes = qint64(1) << 30;

    explicit AppcastUpdater(Settings settings, QObject *parent = nullptr);
    ~AppcastUpdater() override;

    // Checks by itself every `seconds` from now on.
    void startScheduledChecks(int seconds);
    int checkIntervalSeconds() const;

    // One whole check: feed, comparison, offer, download, verification, offer to open. Failures are
    // logged and, once the user asked for the download, shown; they never escape. A check while
    // another is running does nothing.
    QCoro::Task<> checkNow();

    // The newest item for this platform when it is newer than the running build. Throws on network
    // and feed failures.
    QCoro::Task<std::optional<AppcastItem>> fetchNewerItem();
    // Downloads the item and keeps it when the signature verifies; answers the saved file's path.
    // Throws UpdateDownloadError.
    QCoro::Task<QString> downloadVerified(AppcastItem item);

private:
    QCoro::Task<QByteArray> fetch(QUrl url, qint64 maxBytes);
    QString saveDownload(const QUrl &source, const QByteArray &data) const;

    Settings m_settings;
    QNetworkAccessManager *m_network;
    QTimer *m_timer;
    bool m_checking = false;
};

} // namespace corvane
