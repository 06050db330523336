#pragma once

#include <oaidl.h>

#include <string>

namespace corvane::platform::native {

// A WMI property value as text: null or empty is empty text, text is trimmed of surrounding blanks
// (firmware pads serial numbers), other kinds are converted by OLE's own rules. Never throws.
std::string variantToText(const VARIANT &value);

} // namespace corvane::platform::native
