#include "platform/linux/data_protection_linux.h"

#include "platform/linux/aes_gcm.h"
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
        auto k = co_await keychainKey(false);
        if (!k)
            throw PlatformError(QStringLiteral("data protection: the Secret Service key is not available"));
        key = *k;
    } else if (source == static_cast<char>(KeySource::File)) {
        key = fileKey(false);
    } else {
        throw PlatformError(QStringLiteral("data protection: unknown key source"));
    }
    co_return aesGcmOpen(key, sealed.mid(kHeaderSize), header);
}

QCoro::Task<LinuxDataProtection::Key> LinuxDataProtection::sealingKey()
{
    if (m_options.useKeychain && !m_keychainUnavailable) {
        auto k = co_await keychainKey(true);
        if (k)
            co_return Key{KeySource::Keychain, *k};
    }
    co_return Key{KeySource::File, fileKey(true)};
}

QCoro::Task<std::optional<QByteArray>> LinuxDataProtection::keychainKey(bool createWhenMissing)
{
    // Copies: g++ 12 moves a member named in co_return.
    if (m_keychainKey) {
        std::optional<QByteArray> key = m_keychainKey;
        co_return key;
    }
    if (!m_options.useKeychain || m_keychainUnavailable)
        co_return std::nullopt;

    auto *readJob = new QKeychain::ReadPasswordJob(m_options.keychainService, QCoreApplication::instance());
    readJob->setAutoDelete(false);
    readJob->setKey(m_options.keychainKey);
    if (!co_await finishesInTime(readJob)) {
        m_keychainUnavailable = true;
        reportReducedProtection(QStringLiteral("it did not answer within %1 s").arg(timeoutSeconds()));
        co_return std::nullopt;
    }
    const std::unique_ptr<QKeychain::ReadPasswordJob, DeleteLater> readOwner(readJob);
    QKeychain::ReadPasswordJob &read = *readJob;

    if (read.error() == QKeychain::NoError) {
        const QByteArray key =
            QByteArray::fromBase64(read.binaryData().isEmpty() ? read.textData().toLatin1() : read.binaryData());
        if (key.size() == kKeySize) {
            m_keychainKey = key;
            co_return key;
        }
        qCWarning(lcProtection) << "the Secret Service holds a malformed data key; a new one replaces it";
    } else if (read.error() != QKeychain::EntryNotFound) {
        m_keychainUnavailable = true;
        reportReducedProtection(read.errorString());
        co_return std::nullopt;
    }
    if (!createWhenMissing)
        co_return std::nullopt;

    const QByteArray fresh = randomBytes(kKeySize);
    auto *writeJob = new QKeychain::WritePasswordJob(m_options.keychainService, QCoreApplication::instance());
    writeJob->setAutoDelete(false);
    writeJob->setKey(m_options.keychainKey);
    writeJob->setTextData(QString::fromLatin1(fresh.toBase64()));
    if (!co_await finishesInTime(writeJob)) {
        m_keychainUnavailable = true;
        reportReducedProtection(QStringLiteral("it did not answer within %1 s").arg(timeoutSeconds()));
        co_return std::nullopt;
    }
    const std::unique_ptr<QKeychain::WritePasswordJob, DeleteLater> writeOwner(writeJob);
    QKeychain::WritePasswordJob &write = *writeJob;
    if (write.error() != QKeychain::NoError) {
        m_keychainUnavailable = true;
        reportReducedProtection(write.errorString());
        co_return std::nullopt;
    }
    m_keychainKey = fresh;
    co_return fresh;
}

QCoro::Task<bool> LinuxDataProtection::finishesInTime(QKeychain::Job *job)
{
    auto done = qCoro(job, &QKeychain::Job::finished, m_options.keychainTimeout);
    job->start();
    if ((co_await std::move(done)).has_value())
        co_return true;
    // The keychain library still points at the job and may answer it much later: it is let go,
    // not deleted, and deletes itself when that answer comes (or with the application).
    job->setAutoDelete(true);
    co_return false;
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
            throw PlatformError(
                QStringLiteral("data protection: the key file cannot be read: %1").arg(file.errorString()));
        const QByteArray key = file.readAll();
        if (key.size() != kKeySize)
            throw PlatformError(QStringLiteral("data protection: the key file %1 is damaged").arg(path));
        m_fileKey = key;
        return key;
    }
    if (!createWhenMissing)
        throw PlatformError(QStringLiteral("data protection: the key file %1 is missing").arg(path));

    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray key = randomBytes(kKeySize);
    // Create it empty with owner-only rights first, then write: the key is never readable by others.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw PlatformError(
            QStringLiteral("data protection: the key file cannot be created: %1").arg(file.errorString()));
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(key) != key.size() || !file.flush())
        throw PlatformError(
            QStringLiteral("data protection: the key file cannot be written: %1").arg(file.errorString()));
    file.close();
    m_fileKey = key;
    return key;
}

void LinuxDataProtection::reportReducedProtection(const QString &reason)
{
    if (m_reportedReduced)
        return;
    m_reportedReduced = true;
    qCWarning(lcProtection).noquote() << "no Secret Service (" + reason +
                                             "); the stored session is protected by a per-user key file only:"
                                      << m_options.keyFilePath;
}

} // namespace corvane::platform::linux_impl
