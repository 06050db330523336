#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace corvane::devserver {

// An application/x-www-form-urlencoded body (or query); a field given twice makes it unusable.
class FormBody
{
public:
    static std::optional<FormBody> parse(const QByteArray &encoded);
    QString value(const QString &key) const { return m_fields.value(key); }
    bool has(const QString &key) const { return m_fields.contains(key); }

private:
    QHash<QString, QString> m_fields;
};

} // namespace corvane::devserver
