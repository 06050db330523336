#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

namespace corvane {

// A failed request of the plain HTTP core: every transport failure and every answer outside
// 200-299. `status` is absent when no answer arrived (refused connection, name resolution, TLS).
class HttpError : public std::runtime_error
{
public:
    HttpError(std::optional<int> status, const QString &text)
        : std::runtime_error(describe(status, text).toStdString())
        , m_status(status)
        , m_text(text)
    {
    }

    const std::optional<int> &status() const { return m_status; }
    const QString &text() const { return m_text; }
    QString toString() const { return QString::fromUtf8(what()); }

private:
    static QString describe(std::optional<int> status, const QString &text)
    {
        return status ? QStringLiteral("HttpError: status %1, %2").arg(*status).arg(text)
                      : QStringLiteral("HttpError: no response, %1").arg(text);
    }

    std::optional<int> m_status;
    QString m_text;
};

} // namespace corvane
