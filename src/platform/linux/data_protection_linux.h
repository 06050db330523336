#pragma once

#include "platform/data_protection.h"

#include <QPointer>
#include <QString>

#include <chrono>
#include <optional>

namespace QKeychain {
class Job;
}

namespace corvane::platform::linux_impl {

// The data key lives in the Secret Service (through QtKeychain). When no Secret Service answers a
// sealing, the value is sealed with a key in a per-user file readable only by its owner, a log line
// says that protection is reduced, and protectionInUse() says so for the support report. Nothing of
// that sticks: the next sealing asks the Secret Service again (unless an earlier question is still
// unanswered), so a session moves back under it as soon as it answers. Each sealed value records
// which of the two keys sealed it, so a value stays readable when the Secret Service comes or goes
// later; one sealed by the Secret Service while it does not answer, is locked or gives no key (a
// dismissed unlock prompt reads as "not found") is KeyStoreUnavailable, never "damaged": only a value
// that fails authentication with a key actually read, or whose key file cannot be a key, is.
//
// The key file and its folder are owner-only from their creation (0600, 0700), written under a
// temporary name, flushed and renamed. A key file that cannot be a key (a write cut short) is
// replaced at the next sealing, with one log line.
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
    QString protectionInUse() const override;

private:
    enum class KeySource : char { Keychain = 'K', File = 'F' };
    struct Key
    {
        KeySource source;
        QByteArray bytes;
    };

    // The key new values are sealed with: the keychain's, else the file's.
    QCoro::Task<Key> sealingKey();
    // The keychain's key; none when it holds none (or a malformed one) and `createWhenMissing` is
    // false. Throws KeyStoreUnavailable when the keychain cannot be asked now.
    QCoro::Task<std::optional<QByteArray>> keychainKey(bool createWhenMissing);
    QByteArray fileKey(bool createWhenMissing);
    void reportReducedProtection(const QString &reason);
    // Starts the job and waits for it within the time limit; throws KeyStoreUnavailable when it
    // did not finish.
    QCoro::Task<> finishInTime(QKeychain::Job *job);
    qint64 timeoutSeconds() const { return qint64(m_options.keychainTimeout.count() / 1000); }

    Options m_options;
    std::optional<QByteArray> m_keychainKey;
    std::optional<QByteArray> m_fileKey;
    // A question the keychain has not answered yet: no second one is asked meanwhile.
    QPointer<QKeychain::Job> m_unanswered;
    std::optional<KeySource> m_inUse;
    QString m_reducedReason; // why the last sealing used the key file
};

} // namespace corvane::platform::linux_impl
