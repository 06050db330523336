#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace corvane::devserver {

// A request whose JSON does not have the expected shape; the text names the field.
class BadInput : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Strict reading of one JSON object of a request: a missing key counts as null, and a value of
// the wrong type is an error rather than a silent default.
class InputReader
{
public:
    InputReader(QJsonObject object, QString where);

    static InputReader member(const QJsonObject &parent, const QString &key, const QString &where);

    qint64 integer(const QString &key) const;
    std::optional<qint64> optionalInteger(const QString &key) const;
    QString text(const QString &key) const;
    std::optional<QString> optionalText(const QString &key) const;
    bool boolean(const QString &key) const;
    // Milliseconds since the epoch of an ISO-8601 date-time.
    std::optional<qint64> optionalDateTime(const QString &key) const;
    std::optional<QList<qint64>> optionalIntegers(const QString &key) const;
    std::optional<InputReader> optionalObject(const QString &key) const;
    InputReader object(const QString &key) const;

private:
    [[noreturn]] void fail(const QString &key, const QString &problem) const;
    static std::optional<qint64> asInteger(const QJsonValue &v);

    QJsonObject m_object;
    QString m_where;
};

} // namespace corvane::devserver
