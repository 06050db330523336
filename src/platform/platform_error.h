#pragma once

#include <QString>

#include <stdexcept>

namespace corvane::platform {

// The failure of an operating-system facility (data protection, management data, interface listing,
// notifications). The text names the facility and carries the system's own reason, and never holds
// the data that was being processed.
class PlatformError : public std::runtime_error
{
public:
    explicit PlatformError(const QString &text)
        : std::runtime_error(text.toStdString())
    {
    }

    QString text() const { return QString::fromUtf8(what()); }
};

} // namespace corvane::platform
