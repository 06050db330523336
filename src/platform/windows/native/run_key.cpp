/*
 * Stores, reads and removes a program's log-on command in the current user's Run key. Writing
 * quotes the path where needed; reading goes through readRunCommand, and readRunValue then strips
 * the quotes and arguments again. The registry functions check the name first, open the key with
 * just the right they need and leave the closing to KeyHandle. A missing key or value is a normal
 * outcome when reading or deleting, while other registry errors throw.
 */
#include "run_key.h"

#include "native_error.h"
#include "utf.h"

#include <windows.h>

#include <cwchar>

#include <vector>

namespace corvane::platform::native {

namespace {

// Owns one registry key and closes it on every way out, exceptions included. Copying is disabled
// because two owners would close the same handle twice.
class KeyHandle
{
public:
    KeyHandle() = default;
    KeyHandle(const KeyHandle &) = delete;
    KeyHandle &operator=(const KeyHandle &) = delete;
    ~KeyHandle()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    // For the open call to fill, once per object: a second key written here would overwrite the
    // first without closing it.
    HKEY *out() { return &m_key; }
    HKEY get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

// Guards reading and deleting as well, where an empty name would address the key's default value.
void checkName(const std::string &name)
{
    if (name.empty())
        throw NativeError("Run value name is empty");
}

// Replaces %NAME% references with this process's environment; a name that is not defined stays in
// the text as written.
std::wstring expand(const std::wstring &text)
{
    const DWORD length = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    if (length == 0)
        throwLastError("ExpandEnvironmentStrings");
    std::wstring out(length, L'\0');
    if (ExpandEnvironmentStringsW(text.c_str(), out.data(), length) == 0)
        throwLastError("ExpandEnvironmentStrings");
    // The reported length includes the terminator, which must not remain inside the string.
    out.resize(wcsnlen(out.c_str(), out.size()));
    return out;
}

} // namespace

std::string runCommandForExecutable(const std::string &executablePath)
{
    if (executablePath.find(' ') == std::string::npos)
        return executablePath;
    return '"' + executablePath + '"';
}

std::string executableFromRunCommand(const std::string &command)
{
    if (command.empty() || command.front() != '"')
        return command;
    // The search starts behind the opening quote. For "C:\A B\c.exe" -x, quotes included, the
    // closing quote is at index 13, and the 12 characters from index 1 are the path.
    const size_t close = command.find('"', 1);
    if (close == std::string::npos)
        return command.substr(1);
    return command.substr(1, close - 1);
}

void writeRunValue(const std::string &name, const std::string &executablePath)
{
    checkName(name);
    if (executablePath.empty())
        throw NativeError("Run value for \"" + name + "\": the executable path is empty");
    if (executablePath.find('"') != std::string::npos)
        throw NativeError("Run value for \"" + name + "\": the executable path contains a quote");
    // Both conversions come before the key is opened, so text that is not valid UTF-8 leaves the
    // registry untouched.
    const std::wstring wideName = toWide(name);
    const std::wstring command = toWide(runCommandForExecutable(executablePath));

    KeyHandle key;
    // Creates the key when it is missing and opens it otherwise, so a first write needs no
    // preparation.
    LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, toWide(kRunKeyPath).c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                     nullptr, key.out(), nullptr);
    if (status != ERROR_SUCCESS)
        throwWin32Error("Opening the Run key for writing", static_cast<unsigned long>(status));
    // The registry wants bytes with the terminator counted: a command of 3 characters gives (3 +
    // 1) * 2 = 8.
    const DWORD bytes = static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t));
    status =
        RegSetValueExW(key.get(), wideName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE *>(command.c_str()), bytes);
    if (status != ERROR_SUCCESS)
        throwWin32Error("Writing the Run value \"" + name + "\"", static_cast<unsigned long>(status));
}

std::optional<std::string> readRunCommand(const std::string &name)
{
    checkName(name);
    const std::wstring wideName = toWide(name);

    KeyHandle key;
    LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, toWide(kRunKeyPath).c_str(), 0, KEY_QUERY_VALUE, key.out());
    if (status == ERROR_FILE_NOT_FOUND)
        return std::nullopt;
    if (status != ERROR_SUCCESS)
        throwWin32Error("Opening the Run key for reading", static_cast<unsigned long>(status));

    // The value may change between the size query and the read; retry with the new size.
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    DWORD type = 0;
    for (;;) {
        // Set afresh on each round, because the call replaces it with the size it stored or needs.
        DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
        status = RegQueryValueExW(key.get(), wideName.c_str(), nullptr, &type, reinterpret_cast<BYTE *>(buffer.data()),
                                  &bytes);
        if (status == ERROR_FILE_NOT_FOUND)
            return std::nullopt;
        if (status == ERROR_MORE_DATA) {
            // The size may be an odd number of bytes, which the division rounds down; the two
            // extra characters cover that. For 601 bytes this gives 300 + 2 characters, or 604
            // bytes.
            buffer.resize(bytes / sizeof(wchar_t) + 2);
            continue;
        }
        if (status != ERROR_SUCCESS)
            throwWin32Error("Reading the Run value \"" + name + "\"", static_cast<unsigned long>(status));
        if (type != REG_SZ && type != REG_EXPAND_SZ)
            throw NativeError("The Run value \"" + name + "\" is not text");
        // Registry strings need not be terminated; take the stored length, up to the first NUL.
        std::wstring text(buffer.data(), bytes / sizeof(wchar_t));
        // The constructor took the terminator along if one was stored; it is cut off before the
        // text is expanded or converted.
        text.resize(wcsnlen(text.c_str(), text.size()));
        if (type == REG_EXPAND_SZ)
            text = expand(text);
        return toUtf8(text);
    }
}

std::optional<std::string> readRunValue(const std::string &name)
{
    std::optional<std::string> command = readRunCommand(name);
    if (!command)
        return std::nullopt;
    return executableFromRunCommand(*command);
}

void deleteRunValue(const std::string &name)
{
    checkName(name);
    const std::wstring wideName = toWide(name);
    KeyHandle key;
    LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, toWide(kRunKeyPath).c_str(), 0, KEY_SET_VALUE, key.out());
    if (status == ERROR_FILE_NOT_FOUND)
        return;
    if (status != ERROR_SUCCESS)
        throwWin32Error("Opening the Run key for writing", static_cast<unsigned long>(status));
    // The value may be absent or vanish after the key was opened; both count as deleted.
    status = RegDeleteValueW(key.get(), wideName.c_str());
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        throwWin32Error("Deleting the Run value \"" + name + "\"", static_cast<unsigned long>(status));
}

} // namespace corvane::platform::native
