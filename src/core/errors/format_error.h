#pragma once

#include <QString>

#include <stdexcept>

namespace corvane {

// Data that does not have the expected shape: a malformed JSON text, a value of the wrong type, a
// missing field, an unknown class name.
class FormatError : public std::runtime_error
{
public:
    explicit FormatError(const QString &text)
        : std::runtime_error(text.toStdString())
    {
    }

    QString text() const { return QString::fromUtf8(what()); }
};

} // namespace corvane
