/*
 * Finds the running executable's path and reads the version details stored in an executable file.
 * readVersionResource loads the whole resource into one block, takes the numeric version from its
 * fixed part, and uses the first listed language to build the prefix under which queryString looks
 * up the texts. The pointers the queries return lead into that block, so they must not outlive it.
 */
#include "version_resource.h"

#include "native_error.h"
#include "utf.h"

#include <windows.h>

#include <cwchar>

#include <cstdio>
#include <vector>

namespace corvane::platform::native {

namespace {

std::string queryString(const std::vector<char> &block, const wchar_t *languagePrefix, const wchar_t *field)
{
    const std::wstring subBlock = std::wstring(languagePrefix) + field;
    void *data = nullptr;
    UINT length = 0;
    // A missing field is not an error; it leaves the caller's string empty.
    if (!VerQueryValueW(block.data(), subBlock.c_str(), &data, &length) || data == nullptr || length == 0)
        return {};
    const auto *text = static_cast<const wchar_t *>(data);
    // The length counts characters including the terminator, but not every resource compiler agrees.
    return toUtf8(std::wstring_view(text, wcsnlen(text, length)));
}

} // namespace

std::string currentExecutablePath()
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            throwLastError("GetModuleFileName");
        // When the path does not fit, the call fills the buffer and returns its full size, so an
        // equal length means a cut path. The buffer then doubles, from 260 to 520 characters and
        // so on.
        if (length < buffer.size())
            return toUtf8(std::wstring_view(buffer.data(), length));
        buffer.resize(buffer.size() * 2);
    }
}

VersionResource readVersionResource(const std::string &path)
{
    const std::wstring widePath = toWide(path);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(widePath.c_str(), &ignored);
    if (size == 0)
        throwLastError("Reading the version resource size");
    std::vector<char> block(size);
    if (!GetFileVersionInfoW(widePath.c_str(), 0, size, block.data()))
        throwLastError("Reading the version resource");

    VersionResource result;
    void *fixedData = nullptr;
    UINT fixedLength = 0;
    // The fixed part is optional here: without it fixedFileVersion stays empty and the texts are
    // still read.
    if (VerQueryValueW(block.data(), L"\\", &fixedData, &fixedLength) && fixedLength >= sizeof(VS_FIXEDFILEINFO)) {
        const auto *fixed = static_cast<const VS_FIXEDFILEINFO *>(fixedData);
        result.fixedFileVersion =
            std::to_string(HIWORD(fixed->dwFileVersionMS)) + '.' + std::to_string(LOWORD(fixed->dwFileVersionMS)) +
            '.' + std::to_string(HIWORD(fixed->dwFileVersionLS)) + '.' + std::to_string(LOWORD(fixed->dwFileVersionLS));
    }

    // Mirrors the resource's own layout, two 16-bit words per language, so the members' order and
    // size must stay.
    struct Translation
    {
        WORD language;
        WORD codePage;
    };
    void *translations = nullptr;
    UINT translationsLength = 0;
    // Without a language there is no prefix to look the texts up with, so this throws even if the
    // fixed version was found.
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &translations, &translationsLength) ||
        translationsLength < sizeof(Translation))
        throw NativeError("The version resource of \"" + path + "\" lists no language");
    const auto *first = static_cast<const Translation *>(translations);
    wchar_t prefix[64];
    // Language 0x0409 with code page 0x04b0 gives \StringFileInfo\040904b0\, 25 characters, well
    // within the 64.
    std::swprintf(prefix, 64, L"\\StringFileInfo\\%04x%04x\\", first->language, first->codePage);

    result.productName = queryString(block, prefix, L"ProductName");
    result.fileVersion = queryString(block, prefix, L"FileVersion");
    result.productVersion = queryString(block, prefix, L"ProductVersion");
    result.companyName = queryString(block, prefix, L"CompanyName");
    return result;
}

} // namespace corvane::platform::native
