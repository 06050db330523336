#pragma once

#include "input_reader.h"

#include "core/errors/format_error.h"
#include "protocol/envelope.h"

#include <QJsonObject>

namespace corvane::devserver {

// Reads the "input" member of a call body as its server entity; a shape that does not fit is a
// BadInput naming the failing field.
template<class T> T readWireInput(const QJsonObject &body)
{
    try {
        return protocol::RootProtocol::deserialize<T>(body.value(QStringLiteral("input")));
    } catch (const FormatError &e) {
        throw BadInput("body.input: " + std::string(e.what()));
    }
}

} // namespace corvane::devserver
