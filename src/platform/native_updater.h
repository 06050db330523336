#pragma once

#include "platform/platform_error.h"

#include <QString>

#include <memory>

// An appcast updater provided by the operating-system side of the program, with its own user interface.
//
// Windows: WinSparkle, loaded at run time when its DLL sits beside the executable.
// Linux: there is none — loadNativeUpdater answers null and the client's own appcast reader serves.
namespace corvane::platform {

class NativeUpdaterError : public PlatformError
{
public:
    using PlatformError::PlatformError;
};

class NativeUpdater
{
public:
    virtual ~NativeUpdater() = default;

    // Settings; call before start(). Each throws NativeUpdaterError when the updater refuses the value.
    virtual void setFeedUrl(const QString &url) = 0;
    virtual void setCheckIntervalSeconds(int seconds) = 0;
    // Base64 of the 32-byte Ed25519 public key that signs the downloads.
    virtual void setEd25519PublicKey(const QString &base64) = 0;

    // Starts the updater; from here on it checks by itself at the set interval.
    virtual void start() = 0;
    // Checks now, in the foreground, with the updater's own user interface.
    virtual void checkNowWithUi() = 0;
};

// Answers the platform's updater, or null when there is none. `whyNot`, when given, receives a
// one-line reason for the log (for example the DLL that was not found).
std::unique_ptr<NativeUpdater> loadNativeUpdater(QString *whyNot = nullptr);

} // namespace corvane::platform
