/*
 * Seals and opens byte strings with DPAPI under the current user's keys. Both directions wrap
 * their inputs as borrowed blobs, call the system, and let takeBlob copy the result and release
 * the system's buffer. When opening fails, the error code decides between DpapiBadData and a plain
 * NativeError, so callers can tell a hopeless value from one worth keeping.
 */
#include "dpapi_protection.h"

#include "native_error.h"

#include <windows.h>

#include <wincrypt.h>

#include <climits>

namespace corvane::platform::native {

namespace {

// The blob borrows the string's memory, so the string must outlive it; the const_cast only
// satisfies the structure's type, as DPAPI reads its inputs.
DATA_BLOB blobOf(const std::string &bytes)
{
    if (bytes.size() > static_cast<size_t>(ULONG_MAX))
        throw NativeError("Data protection: input too large");
    DATA_BLOB blob;
    blob.cbData = static_cast<DWORD>(bytes.size());
    blob.pbData = reinterpret_cast<BYTE *>(const_cast<char *>(bytes.data()));
    return blob;
}

// Output blobs are allocated by the system and freed with LocalFree; the plain text is wiped first.
std::string takeBlob(DATA_BLOB &blob, bool wipe)
{
    std::string out(reinterpret_cast<const char *>(blob.pbData), blob.cbData);
    // SecureZeroMemory is used because a plain memset before a free may be optimised away.
    if (wipe)
        SecureZeroMemory(blob.pbData, blob.cbData);
    LocalFree(blob.pbData);
    blob.pbData = nullptr;
    return out;
}

} // namespace

bool isDpapiBadData(unsigned long code)
{
    // NTE_BAD_DATA is a signed HRESULT, hence the cast before comparing.
    return code == ERROR_INVALID_DATA || code == static_cast<unsigned long>(NTE_BAD_DATA);
}

std::string protectForCurrentUser(const std::string &plain, const std::string &entropy)
{
    DATA_BLOB in = blobOf(plain);
    DATA_BLOB extra = blobOf(entropy);
    DATA_BLOB out{};
    if (!CryptProtectData(&in, nullptr, entropy.empty() ? nullptr : &extra, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                          &out))
        throwLastError("Data protection (CryptProtectData)");
    return takeBlob(out, false);
}

std::string unprotectForCurrentUser(const std::string &sealed, const std::string &entropy)
{
    if (sealed.empty())
        throw DpapiBadData("Data protection (CryptUnprotectData) failed: the protected data is empty");
    DATA_BLOB in = blobOf(sealed);
    DATA_BLOB extra = blobOf(entropy);
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, entropy.empty() ? nullptr : &extra, nullptr, nullptr,
                            CRYPTPROTECT_UI_FORBIDDEN, &out)) {
        // Read at once, before building the text can make calls that replace the last error.
        const DWORD code = GetLastError();
        const std::string text = win32ErrorText("Data protection (CryptUnprotectData)", code);
        if (isDpapiBadData(code))
            throw DpapiBadData(text);
        throw NativeError(text);
    }
    return takeBlob(out, true);
}

} // namespace corvane::platform::native
