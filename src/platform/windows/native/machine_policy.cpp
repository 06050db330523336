/*
 * Reads named text values from a key under HKEY_LOCAL_MACHINE, but only after the key's own
 * descriptor has passed the administrators-only check. The outcome has three shapes: an absent key
 * leaves the policy untouched, a key that cannot be opened or is refused sets present and refusal
 * without values, and an accepted key fills values and wrongType. Callers must therefore look at
 * refusal before they take an empty list of values to mean nothing is configured.
 */
#include "machine_policy.h"

#include "admin_only_access.h"
#include "native_error.h"
#include "utf.h"

#include <windows.h>

#include <memory>
#include <vector>

namespace corvane::platform::native {

namespace {

struct KeyCloser
{
    void operator()(HKEY key) const { RegCloseKey(key); }
};
using Key = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

std::string errorText(const char *what, LSTATUS status)
{
    return std::string(what) + " (error " + std::to_string(status) + ")";
}

std::string whyKeyChangeableByOthers(HKEY key)
{
    const SECURITY_INFORMATION wanted = OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    DWORD size = 0;
    // With no buffer this call is expected to fail with ERROR_INSUFFICIENT_BUFFER and deliver the
    // size; any other answer becomes a refusal.
    LSTATUS status = RegGetKeySecurity(key, wanted, nullptr, &size);
    if (status != ERROR_INSUFFICIENT_BUFFER || size == 0)
        return errorText("its owner and access list cannot be read", status);
    std::vector<BYTE> descriptor(size);
    status = RegGetKeySecurity(key, wanted, descriptor.data(), &size);
    if (status != ERROR_SUCCESS)
        return errorText("its owner and access list cannot be read", status);
    return whyChangeableByOthers(descriptor.data(), registryKeyChangeRights());
}

} // namespace

MachinePolicy readMachinePolicy(const std::string &subKey, const std::vector<std::string> &names)
{
    MachinePolicy policy;
    HKEY opened = nullptr;
    std::wstring wideKey;
    try {
        wideKey = toWide(subKey);
    } catch (const NativeError &) {
        // Marked present so that the refusal is not mistaken for a missing key.
        policy.present = true;
        policy.refusal = "its name cannot be passed to Windows";
        return policy;
    }
    // READ_CONTROL comes with KEY_READ: the key's own descriptor is what decides.
    LSTATUS status = RegOpenKeyExW(HKEY_LOCAL_MACHINE, wideKey.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &opened);
    if (status == ERROR_FILE_NOT_FOUND || status == ERROR_PATH_NOT_FOUND)
        return policy;
    policy.present = true;
    if (status != ERROR_SUCCESS) {
        policy.refusal = errorText("it cannot be opened", status);
        return policy;
    }
    // Ownership starts only once the open has succeeded; every return from here on closes the key.
    const Key key(opened);
    policy.refusal = whyKeyChangeableByOthers(key.get());
    if (!policy.refusal.empty())
        return policy;

    for (const std::string &name : names) {
        const std::wstring wideName = toWide(name);
        DWORD type = 0;
        DWORD size = 0;
        status = RegQueryValueExW(key.get(), wideName.c_str(), nullptr, &type, nullptr, &size);
        // A missing value is normal and goes in neither list.
        if (status == ERROR_FILE_NOT_FOUND)
            continue;
        if (status != ERROR_SUCCESS || type != REG_SZ) {
            policy.wrongType.push_back(name);
            continue;
        }
        // "abc" stored with its NUL takes 8 bytes, so 8 / 2 + 1 = 5 characters are reserved; the
        // read reports 8 bytes, the text shrinks to 4 characters, and stripping the NUL leaves 3.
        std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
        DWORD read = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        status =
            RegQueryValueExW(key.get(), wideName.c_str(), nullptr, &type, reinterpret_cast<BYTE *>(text.data()), &read);
        // Checked again because the value can change between the two calls; one that outgrew the
        // buffer fails here and is listed in wrongType.
        if (status != ERROR_SUCCESS || type != REG_SZ) {
            policy.wrongType.push_back(name);
            continue;
        }
        // A REG_SZ may or may not carry its terminating NUL; neither belongs to the text.
        text.resize(read / sizeof(wchar_t));
        while (!text.empty() && text.back() == L'\0')
            text.pop_back();
        try {
            policy.values.emplace_back(name, toUtf8(text));
        } catch (const NativeError &) {
            policy.wrongType.push_back(name);
        }
    }
    return policy;
}

} // namespace corvane::platform::native
