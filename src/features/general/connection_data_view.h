#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace corvane {

// What the General screen shows of one connection record, worked out once by
// `ConnectionDataViewMapper::view`; each widget takes its own fields.
struct ConnectionDataView
{
    // The status line (a translation key), with a loader beside it while a connection is being
    // made, and the sentence a screen reader hears for it.
    QString statusKey;
    bool isConnecting = false;
    QString statusDescription;
    // The ring: its colour and what it means (a key), the network line inside it (a key), or a
    // loader instead while the server's report is awaited, and the ring's sentence.
    QColor ringColor;
    QString securityKey;
    QString internetKey;
    bool isLoadingData = false;
    QString ringDescription;
    // The card under the ring and its values; nothing where the server has not told.
    bool showsCard = false;
    std::optional<QString> ip;
    std::optional<QString> location;
    std::optional<QString> countryCode;

    bool operator==(const ConnectionDataView &) const = default;
};

} // namespace corvane
