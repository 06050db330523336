#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QString>

#include <vector>

namespace corvane::protocol {

// Writes compact JSON text with keys in the order they are given. QJsonObject sorts its keys, and
// the wire form of an entity keeps the declaration order of its fields, so encoding goes through
// this writer instead.
class JsonWriter
{
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The next value written belongs to this key.
    void key(QLatin1String name);
    void key(const QString &name);

    void writeNull();
    void writeBool(bool value);
    void writeInt(qint64 value);
    void writeDouble(double value);
    void writeString(QStringView value);
    // A value that is already JSON text.
    void writeRaw(const QByteArray &json);

    const QByteArray &data() const { return m_out; }
    QByteArray take() { return std::move(m_out); }

private:
    void beforeValue();
    void writeQuoted(QStringView text);

    QByteArray m_out;
    std::vector<bool> m_first; // one per open container: nothing written in it yet
    bool m_afterKey = false;
};

} // namespace corvane::protocol
