/*
 * Picks an identifier for the computer from candidates in a fixed order, passing each through the
 * same placeholder filter. The BIOS and board serials arrive already read in WmiIdentity, while
 * the registry GUID comes through a callback that runs only after both have been rejected.
 * Failures surface as empty strings, which the filter rejects like any other unusable value.
 */
#include "device_serial.h"

#include "native_error.h"
#include "utf.h"
#include "wmi_query.h"

#include <windows.h>

#include <cwchar>

#include <algorithm>
#include <cctype>

namespace corvane::platform::native {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 0x7F can be.
std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

bool isPlaceholderSerial(std::string_view serial)
{
    // Must come first: front() below needs at least one character. A serial of a single character
    // also counts as repeated.
    if (serial.empty())
        return true;
    // Only one repeated character ("0000000", "........", "xxxx").
    if (std::all_of(serial.begin(), serial.end(), [&](char c) { return c == serial.front(); }))
        return true;
    static const char *const templates[] = {
        "to be filled by o.e.m.",
        "to be filled by oem",
        "default string",
        "system serial number",
        "not applicable",
        "not specified",
        "none",
        "n/a",
        "chassis serial number",
        "base board serial number",
        "serial number",
        "invalid",
        "oem",
        "123456789",
    };
    // The whole text must match apart from case: "Default String" is rejected, "Default String 7"
    // is not.
    const std::string lowered = lowerAscii(serial);
    return std::any_of(std::begin(templates), std::end(templates), [&](const char *t) { return lowered == t; });
}

std::string readMachineGuid()
{
    wchar_t buffer[128] = {};
    // The size is in bytes, not characters; a value that does not fit fails the call and gives an
    // empty result.
    DWORD bytes = sizeof buffer;
    const LSTATUS status = RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Cryptography", L"MachineGuid",
                                        RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY, nullptr, buffer, &bytes);
    if (status != ERROR_SUCCESS)
        return {};
    try {
        return toUtf8(std::wstring_view(buffer, wcsnlen(buffer, sizeof buffer / sizeof buffer[0])));
    } catch (const NativeError &) {
        return {};
    }
}

std::string chooseSerialNumber(const WmiIdentity &identity, const std::function<std::string()> &machineGuid)
{
    if (!isPlaceholderSerial(identity.biosSerial))
        return identity.biosSerial;
    if (!isPlaceholderSerial(identity.boardSerial))
        return identity.boardSerial;
    // An empty callback is allowed and counts as having no GUID.
    const std::string guid = machineGuid ? machineGuid() : std::string();
    return isPlaceholderSerial(guid) ? std::string() : guid;
}

} // namespace corvane::platform::native
