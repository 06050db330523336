#pragma once

#include "platform/data_protection.h"

#include <QString>

#include <chrono>
#include <optional>

namespace QKeychain {
class Job;
}

namespace corvane::platform::linux_impl {

// The data key lives in the Secret Service (through QtKeychain). When no Secret Service answers,
// the key lives in a per-user file readable only by its owner, and one log line says that
// protection is reduced. Each sealed value records which of the two keys sealed it, so a value
// stays readable when the Secret Service comes or goes later.
//
// Sealed layout: "CVP1" ‖ key source ('K' keychain, 'F' file) ‖ AES-256-GCM(nonce ‖ cipher ‖ tag),
// the first five bytes authenticated as associated data.
class LinuxDataProtection : public DataProtection
{
public:
    struct Options
    {
        QString keychainService;
        QString keychainKey;
        QString keyFilePath;
        bool useKeychain = true;
        // A Secret Service may never answer (a new keyring waiting for a password nobody types on a
        // headless session); after this long it counts as absent and the key file is used.
        std::chrono::milliseconds keychainTimeout{30000};
    };

    explicit LinuxDataProtection(Options options);
    static Options defaultOptions();

    QCoro::Task<QByteArray> protect(QByteArray plain) override;
    QCoro::Task<QByteArray> unprotect(QByteArray sealed) override;

private:
    enum class KeySource : char { Keychain = 'K', File = 'F' };
    struct Key
    {
        KeySource source;
        QByteArray bytes;
    };

    // The key new values are sealed with: the keychain's, else the file's.
    QCoro::Task<Key> sealingKey();
    QCoro::Task<std::optional<QByteArray>> keychainKey(bool createWhenMissing);
    QByteArray fileKey(bool createWhenMissing);
    void reportReducedProtection(const QString &reason);
    // Starts the job and waits for it within the time limit; false when it did not finish.
    QCoro::Task<bool> finishesInTime(QKeychain::Job *job);
    qint64 timeoutSeconds() const { return qint64(m_options.keychainTimeout.count() / 1000); }

    Options m_options;
    std::optional<QByteArray> m_keychainKey;
    std::optional<QByteArray> m_fileKey;
    bool m_keychainUnavailable = false;
    bool m_reportedReduced = false;
};

} // namespace corvane::platform::linux_impl
