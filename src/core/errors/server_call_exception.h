#pragma once

#include <QString>

#include <exception>
#include <string>

namespace corvane {

// A failed endpoint call of the application server without a typed error body, or an unusable
// streaming connection. `statusCode` is the HTTP status, or 0 where there is none.
class ServerCallException : public std::exception
{
public:
    ServerCallException(QString message, int statusCode);

    const QString &message() const { return m_message; }
    int statusCode() const { return m_statusCode; }

    // "ServerCallException: <message trimmed>, statusCode = <code>"
    QString toString() const;
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    int m_statusCode = 0;
    std::string m_what;
};

} // namespace corvane
