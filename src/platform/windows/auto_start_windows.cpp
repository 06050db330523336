/*
 * Keeps one Run-key value per application name, holding the path of the executable to start. Text
 * is converted on its way to and from the native functions, and a NativeError leaves here as an
 * AutoStartError.
 */
#include "platform/auto_start.h"

#include "platform/windows/native/native_error.h"
#include "platform/windows/native/run_key.h"
#include "platform/windows/native_text.h"

#include <QDir>

namespace corvane::platform {

using namespace windows_impl;

// Registry value names may hold any character, so the application name is used as it is.
void enableAutoStart(const QString &appName, const QString &executablePath)
{
    try {
        // Stored with backslashes: "C:/Apps/a.exe" is written as "C:\Apps\a.exe", and
        // autoStartExecutable does not convert it back.
        native::writeRunValue(toNative(appName), toNative(QDir::toNativeSeparators(executablePath)));
    } catch (const native::NativeError &e) {
        rethrowAs<AutoStartError>(e);
    }
}

std::optional<QString> autoStartExecutable(const QString &appName)
{
    try {
        const std::optional<std::string> path = native::readRunValue(toNative(appName));
        // A missing value is an ordinary answer, distinct from a failed read, which throws.
        if (!path)
            return std::nullopt;
        return fromNative(*path);
    } catch (const native::NativeError &e) {
        rethrowAs<AutoStartError>(e);
    }
}

void disableAutoStart(const QString &appName)
{
    try {
        native::deleteRunValue(toNative(appName));
    } catch (const native::NativeError &e) {
        rethrowAs<AutoStartError>(e);
    }
}

} // namespace corvane::platform
