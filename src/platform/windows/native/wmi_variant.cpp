/*
 * Turns a VARIANT into trimmed UTF-8 text, reading a BSTR directly and converting other types to
 * one first. A value that cannot be converted gives an empty string.
 */
#include "wmi_variant.h"

#include "native_error.h"
#include "utf.h"

#include <windows.h>

#include <oleauto.h>

namespace corvane::platform::native {

namespace {

std::string trimmed(std::wstring_view text)
{
    // NUL counts as a blank because SysStringLen includes embedded NULs: "AB 12" followed by a
    // space and two NULs becomes "AB 12".
    const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\0'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    try {
        return toUtf8(text);
    } catch (const NativeError &) {
        return {};
    }
}

} // namespace

std::string variantToText(const VARIANT &value)
{
    if (value.vt == VT_EMPTY || value.vt == VT_NULL)
        return {};
    if (value.vt == VT_BSTR)
        return value.bstrVal ? trimmed(std::wstring_view(value.bstrVal, SysStringLen(value.bstrVal))) : std::string();
    // A separate target keeps the caller's VARIANT unchanged, which is what makes the const_cast
    // below acceptable.
    VARIANT converted;
    VariantInit(&converted);
    std::string text;
    if (SUCCEEDED(VariantChangeType(&converted, const_cast<VARIANT *>(&value), 0, VT_BSTR)) && converted.bstrVal)
        text = trimmed(std::wstring_view(converted.bstrVal, SysStringLen(converted.bstrVal)));
    VariantClear(&converted);
    return text;
}

} // namespace corvane::platform::native
