#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace corvane {

// One request of the plain HTTP core: headers and body fields in their order (both text to text),
// and the path relative to the provider's base address.
struct ApiQueryCore
{
    using Pairs = QList<std::pair<QString, QString>>;

    Pairs headers;
    Pairs body;
    QString path;

    bool operator==(const ApiQueryCore &) const = default;
};

} // namespace corvane
