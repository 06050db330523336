#include "platform/linux/data_protection_linux.h"

#include "platform/linux/aes_gcm.h"
#include "platform/owner_only_file.h"
#include "platform/platform_error.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <qt6keychain/keychain.h>

Q_LOGGING_CATEGORY(lcProtection, "corvane.protection")

namespace corvane::platform {

std::unique_ptr<DataProtection> createDataProtection()
{
    return std::make_unique<linux_impl::LinuxDataProtection>(linux_impl::LinuxDataProtection::defaultOptions());
}

} // namespace corvane::platform

namespace corvane::platform::linux_impl {

namespace {
struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

const QByteArray kMagic = QByteArrayLiteral("CVP1");
constexpr int kHeaderSize = 5;
constexpr int kKeySize = 32;
} // namespace

LinuxDataProtection::LinuxDataProtection(Options options)
    : m_options(std::move(options))
{
}

LinuxDataProtection::Options LinuxDataProtection::defaultOptions()
{
    Options o;
    o.keychainService = QStringLiteral("Corvane");
    o.keychainKey = QStringLiteral("session-data-key");
    o.keyFilePath = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                        .filePath(QStringLiteral("session-data.key"));
    return o;
}

QCoro::Task<QByteArray> LinuxDataProtection::protect(QByteArray plain)
{
    const Key key = co_await sealingKey();
    QByteArray header = kMagic;
    header.append(static_cast<char>(key.source));
    co_return header + aesGcmSeal(key.bytes, plain, header);
}

QCoro::Task<QByteArray> LinuxDataProtection::unprotect(QByteArray sealed)
{
    if (sealed.size() < kHeaderSize || !sealed.startsWith(kMagic))
        throw PlatformError(QStringLiteral("data protection: the value was not sealed by this program"));
    const QByteArray header = sealed.left(kHeaderSize);
    const char source = header.at(4);
    QByteArray key;
    if (source == static_cast<char>(KeySource::Keychain)) {
        // KeyStoreUnavailable goes up as it is: the value is sound, the key store just cannot say.
        auto k = co_await keychainKey(false);
        // "Not found" is also what a locked keyring answers when its unlock prompt is dismissed,
        // while it still holds the key: that is "not now". Only a value that fails authentication
        // with a key actually read is damaged; a keyring that truly lost the key just leaves the
        // value unread until the next sign-in replaces it.
        if (!k)
            throw KeyStoreUnavailable(QStringLiteral(
                "data protection: the Secret Service gives no key now (locked, or the prompt dismissed)"));
        key = *k;
    } else if (source == static_cast<char>(KeySource::File)) {
        key = fileKey(false);
    } else {
        throw PlatformError(QStringLiteral("data protection: unknown key source"));
    }
    QByteArray plain = aesGcmOpen(key, sealed.mid(kHeaderSize), header);
    m_inUse = KeySource(source);
    co_return plain;
}

QString LinuxDataProtection::protectionInUse() const
{
    if (!m_inUse)
        return QStringLiteral("none used yet in this run");
    if (*m_inUse == KeySource::Keychain)
        return QStringLiteral("Secret Service");
    QString text = QStringLiteral("per-user key file only (%1)").arg(m_options.keyFilePath);
    if (!m_reducedReason.isEmpty())
        text += QStringLiteral("; the Secret Service was not available: ") + m_reducedReason;
    return text;
}

QCoro::Task<LinuxDataProtection::Key> LinuxDataProtection::sealingKey()
{
    if (m_options.useKeychain) {
        try {
            auto k = co_await keychainKey(true);
            if (k) {
                m_inUse = KeySource::Keychain;
                m_reducedReason.clear();
                co_return Key{KeySource::Keychain, *k};
            }
        } catch (const KeyStoreUnavailable &e) {
            // Signing in must not wait on a keyring nobody can unlock; the value goes under the
            // key file this once, and says so.
            reportReducedProtection(e.text());
        }
    }
    Key key{KeySource::File, fileKey(true)};
    m_inUse = KeySource::File;
    co_return key;
}

QCoro::Task<std::optional<QByteArray>> LinuxDataProtection::keychainKey(bool createWhenMissing)
{
    // Copies: g++ 12 moves a member named in co_return.
    if (m_keychainKey) {
        std::optional<QByteArray> key = m_keychainKey;
        co_return key;
    }
    if (!m_options.useKeychain)
        throw KeyStoreUnavailable(QStringLiteral("data protection: the Secret Service is not used"));
    if (m_unanswered)
        throw KeyStoreUnavailable(
            QStringLiteral("data protection: the Secret Service has not answered an earlier request yet"));

    auto *readJob = new QKeychain::ReadPasswordJob(m_options.keychainService, QCoreApplication::instance());
    readJob->setAutoDelete(false);
    readJob->setKey(m_options.keychainKey);
    co_await finishInTime(readJob);
    const std::unique_ptr<QKeychain::ReadPasswordJob, DeleteLater> readOwner(readJob);
    QKeychain::ReadPasswordJob &read = *readJob;

    if (read.error() == QKeychain::NoError) {
        const QByteArray key =
            QByteArray::fromBase64(read.binaryData().isEmpty() ? read.textData().toLatin1() : read.binaryData());
        if (key.size() == kKeySize) {
            m_keychainKey = key;
            co_return key;
        }
        qCWarning(lcProtection) << "the Secret Service holds a malformed data key";
    } else if (read.error() != QKeychain::EntryNotFound) {
        // Locked, access refused, no service running: all "not now", none "the key is gone".
        throw KeyStoreUnavailable(QStringLiteral("data protection: the Secret Service: %1").arg(read.errorString()));
    }
    if (!createWhenMissing)
        co_return std::nullopt;

    const QByteArray fresh = randomBytes(kKeySize);
    auto *writeJob = new QKeychain::WritePasswordJob(m_options.keychainService, QCoreApplication::instance());
    writeJob->setAutoDelete(false);
    writeJob->setKey(m_options.keychainKey);
    writeJob->setTextData(QString::fromLatin1(fresh.toBase64()));
    co_await finishInTime(writeJob);
    const std::unique_ptr<QKeychain::WritePasswordJob, DeleteLater> writeOwner(writeJob);
    QKeychain::WritePasswordJob &write = *writeJob;
    if (write.error() != QKeychain::NoError)
        throw KeyStoreUnavailable(QStringLiteral("data protection: the Secret Service: %1").arg(write.errorString()));
    m_keychainKey = fresh;
    co_return fresh;
}

QCoro::Task<> LinuxDataProtection::finishInTime(QKeychain::Job *job)
{
    auto done = qCoro(job, &QKeychain::Job::finished, m_options.keychainTimeout);
    job->start();
    if ((co_await std::move(done)).has_value())
        co_return;
    // The keychain library still points at the job and may answer it much later: it is let go,
    // not deleted, and deletes itself when that answer comes (or with the application). Until
    // then no other question is asked, and after it the next one is.
    job->setAutoDelete(true);
    m_unanswered = job;
    throw KeyStoreUnavailable(
        QStringLiteral("data protection: the Secret Service did not answer within %1 s").arg(timeoutSeconds()));
}

QByteArray LinuxDataProtection::fileKey(bool createWhenMissing)
{
    if (m_fileKey)
        return *m_fileKey;
    const QString path = m_options.keyFilePath;
    QFile file(path);
    if (file.exists()) {
        // Refuse a key others could have read or replaced: it would protect nothing.
        const auto perms = QFileInfo(path).permissions();
        if (perms &
            (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther))
            throw PlatformError(
                QStringLiteral("data protection: the key file %1 is readable by other users").arg(path));
        if (!file.open(QIODevice::ReadOnly))
            throw KeyStoreUnavailable(
                QStringLiteral("data protection: the key file cannot be read: %1").arg(file.errorString()));
        const QByteArray key = file.readAll();
        file.close();
        if (key.size() == kKeySize) {
            m_fileKey = key;
            return key;
        }
        // A write cut short (a full disk, a crash before it reached the disk) leaves a file that
        // cannot be a key. What it sealed can never be opened again; for new values it is replaced.
        if (!createWhenMissing)
            throw PlatformError(QStringLiteral("data protection: the key file %1 is damaged").arg(path));
        qCWarning(lcProtection).noquote()
            << QStringLiteral("the key file %1 cannot be a key (%2 bytes); a new key replaces it")
                   .arg(path)
                   .arg(key.size());
    } else if (!createWhenMissing) {
        throw KeyStoreUnavailable(QStringLiteral("data protection: the key file %1 is missing").arg(path));
    }

    const QByteArray key = randomBytes(kKeySize);
    // Born owner-only under a temporary name, on disk before it takes the key file's name: no
    // other user can open it at any moment, and a crash leaves the old file or the whole new one.
    writeOwnerOnlyFile(path, key);
    m_fileKey = key;
    return key;
}

void LinuxDataProtection::reportReducedProtection(const QString &reason)
{
    // Once per change of reason: every renewal seals again, and the log needs the news, not a
    // line per renewal.
    if (reason == m_reducedReason)
        return;
    m_reducedReason = reason;
    qCWarning(lcProtection).noquote() << "no Secret Service (" + reason +
                                             "); the stored session is protected by a per-user key file only:"
                                      << m_options.keyFilePath;
}

} // namespace corvane::platform::linux_impl
