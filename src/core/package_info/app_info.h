#pragma once

#include <QString>

namespace corvane {

// What the running program says about itself.
struct AppInfo
{
    QString appName;
    QString packageName;
    QString version;
    QString buildNumber;
    QString buildSignature;

    bool operator==(const AppInfo &) const = default;

    // "version.build", the form update feeds compare against (the four fields of a Windows file version).
    QString fullVersion() const;
};

} // namespace corvane
