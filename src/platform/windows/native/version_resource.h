#pragma once

#include <string>

namespace corvane::platform::native {

// The string table of an executable's version resource (the first language it lists) and its fixed
// file version. A string the resource lacks is empty.
struct VersionResource
{
    std::string productName;
    std::string fileVersion;
    std::string productVersion;
    std::string companyName;
    std::string fixedFileVersion; // "a.b.c.d" from the binary VS_FIXEDFILEINFO part

    bool operator==(const VersionResource &) const = default;
};

// Full path of the running executable (UTF-8), any length.
std::string currentExecutablePath();

// Reads the version resource of the file at `path` (UTF-8). Throws NativeError when the file has none.
VersionResource readVersionResource(const std::string &path);

} // namespace corvane::platform::native
