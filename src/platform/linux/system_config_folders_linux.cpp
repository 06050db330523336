#include "platform/system_config_folders.h"

#include <QDir>
#include <QFileInfo>

namespace corvane::platform {

namespace {
constexpr uint kRootId = 0;

// The rule applied to `folder` and every folder above it: whoever may write to any of them could
// swap what lies below.
QString whyRefused(const QString &folder)
{
    for (QString path = folder;; path = QFileInfo(path).path()) {
        const QFileInfo info(path);
        const QString why = whyWritableByOthersThanRoot(info.ownerId(), info.permissions());
        if (!why.isEmpty())
            return path == folder ? why : QStringLiteral("%1 (%2)").arg(why, path);
        if (info.isRoot() || path == QFileInfo(path).path())
            return {};
    }
}
} // namespace

QString whyWritableByOthersThanRoot(uint ownerId, QFileDevice::Permissions permissions)
{
    if (ownerId != kRootId)
        return QStringLiteral("not owned by root");
    if (permissions & QFileDevice::WriteGroup)
        return QStringLiteral("writable by its group");
    if (permissions & QFileDevice::WriteOther)
        return QStringLiteral("writable by everyone");
    return {};
}

SystemConfigFolders systemConfigFolders()
{
    QStringList bases = qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts);
    if (bases.isEmpty())
        bases << QStringLiteral("/etc/xdg");
    SystemConfigFolders result;
    for (const QString &base : std::as_const(bases)) {
        // The rules say a relative entry is invalid; it would name a folder of the working directory.
        if (!QDir::isAbsolutePath(base))
            continue;
        const QString folder = QDir::cleanPath(base + QStringLiteral("/" CORVANE_PACKAGE_NAME));
        // Links are followed first, so the folders checked are the ones really read.
        const QString real = QFileInfo(QFileInfo::exists(folder) ? folder : base).canonicalFilePath();
        if (real.isEmpty() || result.accepted.contains(folder))
            continue;
        const QString why = whyRefused(real);
        if (why.isEmpty())
            result.accepted << folder;
        else
            result.refused.push_back({folder, why});
    }
    return result;
}

} // namespace corvane::platform
