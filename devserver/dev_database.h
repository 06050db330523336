#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <optional>
#include <stdexcept>

namespace corvane::devserver {

class DatabaseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A column value that may be NULL.
template<class T> std::optional<T> optionalValue(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.value<T>();
}

// The SQLite database of the data folder. Every statement takes its values as bound parameters.
class DevDatabase
{
public:
    explicit DevDatabase(const QString &path);
    ~DevDatabase();
    DevDatabase(const DevDatabase &) = delete;
    DevDatabase &operator=(const DevDatabase &) = delete;

    // Runs one statement; throws DatabaseError naming the statement's problem.
    QSqlQuery run(const QString &sql, const QVariantList &values = {}) const;
    qint64 insert(const QString &sql, const QVariantList &values = {}) const;
    QVariant scalar(const QString &sql, const QVariantList &values = {}) const;

    void transaction() const;
    void commit() const;
    bool isEmpty() const;

    // "?, ?, ?" for a list of `count` bound values (an IN list needs at least one).
    static QString placeholders(qsizetype count);

private:
    void createSchema() const;

    QString m_connection;
};

} // namespace corvane::devserver
