#pragma once

#include "platform/platform_error.h"

#include <QString>

// How a downloaded update, its Ed25519 signature already verified, reaches the operating system.
//
// Windows: the update is an MSI; `msiexec /i <file> /passive` installs it over the running version.
// The program exits for it, and the installer starts as the process ends, so none of the program's
// files is in use when it replaces them.
// Linux: the package is opened with the desktop's handler for it; the program keeps running.
namespace corvane::platform {

class UpdateInstallError : public PlatformError
{
public:
    using PlatformError::PlatformError;
};

enum class UpdateHandOver {
    OpenWithDesktop,  // the user installs it from there
    InstallerThenExit // an installer starts when the program exits, which it must do now
};

UpdateHandOver updateHandOver();

// Hands the verified file at `filePath` over as updateHandOver() says. Throws UpdateInstallError when
// it cannot (on Windows: a file that is not an existing MSI, no Windows Installer).
void handOverUpdate(const QString &filePath);

} // namespace corvane::platform
