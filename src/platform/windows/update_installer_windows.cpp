/*
 * Starts Windows Installer on a downloaded package as a detached process, which can outlive this
 * program. Failures up to that start are thrown as UpdateInstallError.
 */
#include "platform/update_installer.h"

#include "platform/windows/native/native_error.h"
#include "platform/windows/native/system_folder.h"
#include "platform/windows/native_text.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace corvane::platform {

using namespace windows_impl;

UpdateHandOver updateHandOver()
{
    return UpdateHandOver::InstallerThenExit;
}

void handOverUpdate(const QString &filePath)
{
    const QFileInfo file(filePath);
    // "Setup.MSI" passes; "setup.msi.exe" fails because only the last suffix counts, and a folder
    // named "x.msi" fails isFile().
    if (file.suffix().compare(QLatin1String("msi"), Qt::CaseInsensitive) != 0 || !file.isFile())
        throw UpdateInstallError(QStringLiteral("the update %1 is not an installer package").arg(file.fileName()));
    // Windows Installer from the system folder, never whatever "msiexec" the search path finds first.
    QString msiexec;
    try {
        msiexec = QDir(fromNative(native::systemFolder())).filePath(QStringLiteral("msiexec.exe"));
    } catch (const native::NativeError &e) {
        rethrowAs<UpdateInstallError>(e);
    }
    // A list keeps a path with spaces as one argument. /passive shows progress without asking
    // questions.
    const QStringList arguments{QStringLiteral("/i"), QDir::toNativeSeparators(file.absoluteFilePath()),
                                QStringLiteral("/passive")};
    // Success means only that the process started; the installation's outcome is not known here.
    if (!QProcess::startDetached(msiexec, arguments))
        throw UpdateInstallError(QStringLiteral("%1 could not be started; the update is not installed")
                                     .arg(QDir::toNativeSeparators(msiexec)));
}

} // namespace corvane::platform
