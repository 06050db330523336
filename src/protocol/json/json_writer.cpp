/*
 * Builds JSON by appending to one buffer and places commas from two pieces of state: a stack with
 * a flag per open container, and a flag that is set between a key and its value. Values, keys and
 * container openings first pass through beforeValue(), so callers write no separators. Callers
 * must pair each begin with its end and follow each key with exactly one value.
 */
#include "protocol/json/json_writer.h"

#include <QLocale>

#include <cmath>

namespace corvane::protocol {

void JsonWriter::beforeValue()
{
    // The key has already placed the comma: in {"a":1,"b":2} it comes from the call for key b, not
    // for the value 2.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    // An empty stack means a top-level value, which takes no separator.
    if (!m_first.empty()) {
        if (!m_first.back())
            m_out += ',';
        m_first.back() = false;
    }
}

void JsonWriter::beginObject()
{
    beforeValue();
    m_out += '{';
    m_first.push_back(true);
}

void JsonWriter::endObject()
{
    m_out += '}';
    // The parent's flag was cleared when this container opened, so the next sibling gets its
    // comma.
    m_first.pop_back();
}

void JsonWriter::beginArray()
{
    beforeValue();
    m_out += '[';
    m_first.push_back(true);
}

void JsonWriter::endArray()
{
    m_out += ']';
    m_first.pop_back();
}

void JsonWriter::key(QLatin1String name)
{
    key(QString(name));
}

void JsonWriter::key(const QString &name)
{
    beforeValue();
    writeQuoted(name);
    m_out += ':';
    // Set after beforeValue() has run for the key itself; set earlier, it would swallow the key's
    // own comma.
    m_afterKey = true;
}

void JsonWriter::writeNull()
{
    beforeValue();
    m_out += "null";
}

void JsonWriter::writeBool(bool value)
{
    beforeValue();
    m_out += value ? "true" : "false";
}

void JsonWriter::writeInt(qint64 value)
{
    beforeValue();
    m_out += QByteArray::number(value);
}

void JsonWriter::writeDouble(double value)
{
    beforeValue();
    if (!std::isfinite(value)) {
        // JSON has no infinities or NaN.
        m_out += "null";
        return;
    }
    // Gives the fewest digits that read back as the same double. 3 comes out as "3" and gains
    // ".0", while an exponent form such as 1e+20 stays as it is.
    QByteArray text = QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
    // A floating number stays recognisable as one.
    if (!text.contains('.') && !text.contains('e') && !text.contains("inf"))
        text += ".0";
    m_out += text;
}

void JsonWriter::writeString(QStringView value)
{
    beforeValue();
    writeQuoted(value);
}

void JsonWriter::writeRaw(const QByteArray &json)
{
    beforeValue();
    m_out += json;
}

void JsonWriter::writeQuoted(QStringView text)
{
    static const char hex[] = "0123456789abcdef";
    m_out += '"';
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        // char may be signed; without the cast, UTF-8 bytes from 0x80 up would be negative and
        // pass as control characters below.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            m_out += "\\\"";
            break;
        case '\\':
            m_out += "\\\\";
            break;
        case '\b':
            m_out += "\\b";
            break;
        case '\f':
            m_out += "\\f";
            break;
        case '\n':
            m_out += "\\n";
            break;
        case '\r':
            m_out += "\\r";
            break;
        case '\t':
            m_out += "\\t";
            break;
        default:
            if (u < 0x20) {
                m_out += "\\u00";
                m_out += hex[u >> 4];
                m_out += hex[u & 0xF];
            } else {
                m_out += c;
            }
        }
    }
    m_out += '"';
}

} // namespace corvane::protocol
