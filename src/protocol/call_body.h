#pragma once

#include "protocol/json/json_encode.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace corvane::protocol {

// The arguments of one endpoint call, in order, each already in its JSON form.
using CallArguments = QList<std::pair<QString, QByteArray>>;

template<class T> CallArguments inputArgument(const T &input)
{
    return {{QStringLiteral("input"), toJson(input)}};
}

// The body of an endpoint call: the arguments in their order, then "auth" only when a key is
// present, then "method".
QByteArray buildCallBody(const CallArguments &arguments, const std::optional<QString> &key, const QString &method);

} // namespace corvane::protocol
