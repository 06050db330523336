#include "platform/instance_folder.h"

#include "platform/log_location.h"
#include "platform/platform_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::platform {

namespace {

// Empty when `folder` is a real folder (no symbolic link) of this user that no one else may enter.
QString whyNotPrivate(const QString &folder)
{
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("not a folder");
    if (info.st_uid != ::geteuid())
        return QStringLiteral("owned by another user");
    if ((info.st_mode & 077) != 0)
        return QStringLiteral("others may enter it (mode %1)").arg(info.st_mode & 0777, 3, 8, QLatin1Char('0'));
    return {};
}

} // namespace

QString instanceFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && whyNotPrivate(runtime).isEmpty())
        return QDir::cleanPath(runtime);

    const QString own = QDir::cleanPath(logFolder() + QStringLiteral("/instance"));
    QDir().mkpath(QFileInfo(own).absolutePath());
    if (::mkdir(QFile::encodeName(own).constData(), 0700) != 0 && errno != EEXIST)
        throw PlatformError(
            QStringLiteral("instance folder %1: %2").arg(own, QString::fromLocal8Bit(std::strerror(errno))));
    // A folder of ours left with a looser mode is tightened; one of anyone else is refused below.
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(own).constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid())
        ::chmod(QFile::encodeName(own).constData(), 0700);
    const QString why = whyNotPrivate(own);
    if (!why.isEmpty())
        throw PlatformError(QStringLiteral("instance folder %1: %2").arg(own, why));
    return own;
}

} // namespace corvane::platform
