/*
 * Creates folders and files that only their owner can use, and replaces file contents in one step.
 * writeOwnerOnlyFile first secures the folder, then fills a temporary file beside the target,
 * flushes it and renames it over the target, so a reader sees the old content or the new, never a
 * part. restrictToOwner secures a file in place and keeps its content. Failures end in a
 * PlatformError with the system's error text, except in the final folder flush.
 */
#include "platform/owner_only_file.h"

#include "platform/platform_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::platform {

namespace {

[[noreturn]] void fail(const QString &what, const QString &path, int error)
{
    throw PlatformError(QStringLiteral("%1 %2: %3").arg(what, path, QString::fromLocal8Bit(std::strerror(error))));
}

constexpr mode_t kFolderMode = S_IRWXU;
constexpr mode_t kFileMode = S_IRUSR | S_IWUSR;

// A folder of ours that lets others in is narrowed; one of someone else's is left as it is (the
// caller's file checks refuse what matters).
void narrowFolder(const QByteArray &folder)
{
    struct stat st
    {
    };
    if (::stat(folder.constData(), &st) != 0)
        fail(QStringLiteral("the folder cannot be examined:"), QString::fromLocal8Bit(folder), errno);
    // Mode 0755 & 077 leaves 055, so the folder becomes 0700; a folder already at 0700 leaves 0
    // and is not touched.
    if (st.st_uid == ::geteuid() && (st.st_mode & 077) && ::chmod(folder.constData(), kFolderMode) != 0)
        fail(QStringLiteral("the folder cannot be made private:"), QString::fromLocal8Bit(folder), errno);
}

void syncFolder(const QByteArray &folder)
{
    // Best effort: by now the new file is in place, so a folder that cannot be opened is no reason
    // to report the write as failed.
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd); // the rename itself survives a crash only once the folder is on disk
    ::close(fd);
}

} // namespace

void makeOwnerOnlyFolder(const QString &folder)
{
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current;
    for (const QString &part : parts) {
        // Builds each level in turn: "/a/b" gives "/a", then "/a/b". Levels that already exist
        // keep their mode here; only the last one is narrowed, after the loop.
        current += QLatin1Char('/') + part;
        const QByteArray native = QFile::encodeName(current);
        if (::mkdir(native.constData(), kFolderMode) == 0) {
            // The umask may have taken the owner's own rights; a new folder is exactly 0700.
            if (::chmod(native.constData(), kFolderMode) != 0)
                fail(QStringLiteral("the folder cannot be made private:"), current, errno);
        } else if (errno != EEXIST) {
            fail(QStringLiteral("the folder cannot be created:"), current, errno);
        }
    }
    narrowFolder(QFile::encodeName(clean));
}

void writeOwnerOnlyFile(const QString &path, const QByteArray &content,
                        const std::function<void(const QString &)> &created)
{
    const QString folder = QFileInfo(path).absolutePath();
    makeOwnerOnlyFolder(folder);
    // The temporary file must be in the target's own folder, since rename cannot cross file
    // systems. mkostemp overwrites the X's in this buffer, so `temp` holds the real name
    // afterwards.
    QByteArray temp = QFile::encodeName(path) + ".XXXXXX";
    // mkostemp creates with O_EXCL and mode 0600 (less by the umask, never more).
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        fail(QStringLiteral("a file cannot be created beside"), path, errno);
    const QString tempPath = QFile::decodeName(temp);
    int error = 0;
    if (::fchmod(fd, kFileMode) != 0) // never wider than 0600; this only restores bits a strict umask took
        error = errno;
    // Called while the file is still empty, with the temporary name and not the final one.
    if (created)
        created(tempPath);
    for (qsizetype done = 0; !error && done < content.size();) {
        // A write may take fewer bytes than asked: if 4 of 10 are taken, the next round offers the
        // other 6. A result of 0 counts as EIO, or the loop might never end.
        const ssize_t n = ::write(fd, content.constData() + done, size_t(content.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            error = n < 0 ? errno : EIO;
        else
            done += n;
    }
    // The content must be on disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file.
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && ::rename(temp.constData(), QFile::encodeName(path).constData()) != 0)
        error = errno;
    // The first error is the one reported. An earlier file at `path` is still intact, because only
    // a successful rename replaces it.
    if (error) {
        ::unlink(temp.constData());
        fail(QStringLiteral("the file cannot be written:"), path, error);
    }
    syncFolder(QFile::encodeName(folder));
}

void restrictToOwner(const QString &path)
{
    makeOwnerOnlyFolder(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    // A missing file is created empty and an existing one is not truncated. A symbolic link as the
    // last part is refused, and the mode is then checked and changed through the descriptor, so
    // both concern the same file.
    const int fd = ::open(native.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kFileMode);
    if (fd < 0)
        fail(QStringLiteral("the file cannot be opened:"), path, errno);
    struct stat st
    {
    };
    int error = 0;
    if (::fstat(fd, &st) != 0)
        error = errno;
    else if ((st.st_mode & 07777) != kFileMode && ::fchmod(fd, kFileMode) != 0)
        error = errno;
    ::close(fd);
    if (error)
        fail(QStringLiteral("the file cannot be made private:"), path, error);
}

} // namespace corvane::platform
