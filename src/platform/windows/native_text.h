#pragma once

#include "platform/platform_error.h"

#include <QByteArray>
#include <QString>

#include <string>

// The native layer speaks UTF-8 std::string; these keep the conversions in one place.
namespace corvane::platform::windows_impl {

inline QString fromNative(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string toNative(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}

// A native failure as the platform layer's error type, keeping the system's text.
template<class Error = PlatformError> [[noreturn]] void rethrowAs(const std::exception &nativeError)
{
    throw Error(QString::fromUtf8(nativeError.what()));
}

} // namespace corvane::platform::windows_impl
