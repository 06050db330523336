#include "platform/update_installer.h"

#include "platform/windows/native/detached_process.h"
#include "platform/windows/native/native_error.h"
#include "platform/windows/native/system_folder.h"
#include "platform/windows/native_text.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>
#include <mutex>

namespace corvane::platform {

using namespace windows_impl;

namespace {

// Windows Installer is started as the very last thing the process does (after main returned and Qt
// is gone), so the program's own files are no longer in use when the installer replaces them.
struct PendingInstall
{
    std::mutex lock;
    std::string msiexec;
    std::vector<std::string> arguments;
};

PendingInstall &pending()
{
    static PendingInstall *instance = new PendingInstall; // never destroyed: read at exit
    return *instance;
}

void startPendingInstall()
{
    PendingInstall &p = pending();
    const std::lock_guard guard(p.lock);
    if (p.msiexec.empty())
        return;
    try {
        native::startDetached(p.msiexec, p.arguments);
    } catch (const native::NativeError &) {
        // Nothing is left to tell at this point; the update is offered again at the next start.
    }
}

} // namespace

UpdateHandOver updateHandOver()
{
    return UpdateHandOver::InstallerThenExit;
}

void handOverUpdate(const QString &filePath)
{
    const QFileInfo file(filePath);
    if (file.suffix().compare(QLatin1String("msi"), Qt::CaseInsensitive) != 0 || !file.isFile())
        throw UpdateInstallError(QStringLiteral("the update %1 is not an installer package").arg(file.fileName()));
    // Windows Installer from the system folder, never whatever "msiexec" the search path finds first.
    QString msiexec;
    try {
        msiexec = QDir(fromNative(native::systemFolder())).filePath(QStringLiteral("msiexec.exe"));
    } catch (const native::NativeError &e) {
        rethrowAs<UpdateInstallError>(e);
    }
    if (!QFileInfo(msiexec).isFile())
        throw UpdateInstallError(
            QStringLiteral("%1 is missing; the update is not installed").arg(QDir::toNativeSeparators(msiexec)));
    PendingInstall &p = pending();
    const std::lock_guard guard(p.lock);
    if (p.msiexec.empty() && std::atexit(&startPendingInstall) != 0)
        throw UpdateInstallError(QStringLiteral("the installer cannot be scheduled; the update is not installed"));
    p.msiexec = toNative(QDir::toNativeSeparators(msiexec));
    p.arguments = {"/i", toNative(QDir::toNativeSeparators(file.absoluteFilePath())), "/passive"};
}

} // namespace corvane::platform
