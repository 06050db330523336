#pragma once

#include <QString>

// The running program's own description.
//
// Linux: fixed by the build — the CMake project version and the CORVANE_BUILD_NUMBER,
// CORVANE_APP_NAME and CORVANE_PACKAGE_NAME cache values.
// Windows: read from the executable's version resource (ProductName, the executable's base name,
// ProductVersion, the last FileVersion field), which CMake generates from the same values.
namespace corvane::platform {

struct AppVersionInfo
{
    QString appName;        // user-visible name, e.g. "Corvane"
    QString packageName;    // executable / package name, e.g. "corvane"
    QString version;        // "major.minor.patch"
    QString buildNumber;    // decimal text, e.g. "42"
    QString buildSignature; // code-signing fingerprint when the platform has one, else empty

    bool operator==(const AppVersionInfo &) const = default;
};

// Never throws: a value the platform cannot provide is empty text.
AppVersionInfo currentAppVersionInfo();

} // namespace corvane::platform
