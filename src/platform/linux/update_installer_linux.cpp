/*
 * Leaves the update to the program the desktop associates with its file, and turns a failed launch
 * into an UpdateInstallError.
 */
#include "platform/update_installer.h"

#include <QDesktopServices>
#include <QUrl>

namespace corvane::platform {

UpdateHandOver updateHandOver()
{
    return UpdateHandOver::OpenWithDesktop;
}

void handOverUpdate(const QString &filePath)
{
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(filePath)))
        throw UpdateInstallError(QStringLiteral("no program opens the downloaded update %1").arg(filePath));
}

} // namespace corvane::platform
