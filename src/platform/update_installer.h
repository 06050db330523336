#pragma once

#include "platform/platform_error.h"

#include <QString>

// How a downloaded update, its Ed25519 signature already verified, reaches the operating system.
//
// Windows: the update is an MSI; `msiexec /i <file> /passive` installs it over the running version,
// and the program exits so the installer can replace its files.
// Linux: the package is opened with the desktop's handler for it; the program keeps running.
namespace corvane::platform {

class UpdateInstallError : public PlatformError
{
public:
    using PlatformError::PlatformError;
};

enum class UpdateHandOver {
    OpenWithDesktop,  // the user installs it from there
    InstallerThenExit // an installer was started; the program must exit now
};

UpdateHandOver updateHandOver();

// Hands the verified file at `filePath` over as updateHandOver() says. Throws UpdateInstallError when
// nothing could be started (on Windows also for a file that is not an MSI).
void handOverUpdate(const QString &filePath);

} // namespace corvane::platform
