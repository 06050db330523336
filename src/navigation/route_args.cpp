/*
 * Converts the id in a route's arguments to the path parameter "id" and back. Both directions
 * share one key, so a device id written by pathParams is read back unchanged by fromPath; the
 * employee history only writes its id and refuses to be rebuilt.
 */
#include "navigation/route_args.h"

#include "navigation/route_error.h"

namespace corvane {

namespace {

const QString idKey = QStringLiteral("id");

PathParams withId(qint64 id)
{
    return PathParams{{idKey, QString::number(id)}};
}

// Ids are 64-bit on the wire; one that does not fit is refused rather than wrapped.
qint64 idFrom(const PathParams &params)
{
    bool ok = false;
    // A missing key gives empty text, which fails to parse like any other bad value, so it ends in
    // RouteError and not in id 0.
    const QString text = params.value(idKey);
    const qint64 id = text.toLongLong(&ok);
    if (!ok)
        throw RouteError(
            QStringLiteral("the path parameter \"id\" is not a 64-bit integer: \"%1\"").arg(text).toStdString());
    return id;
}

} // namespace

PathParams DeviceHistoryRouteArgs::pathParams() const
{
    return withId(deviceSessionId);
}

DeviceHistoryRouteArgs DeviceHistoryRouteArgs::fromPath(const PathParams &params)
{
    return DeviceHistoryRouteArgs{idFrom(params)};
}

PathParams UserDevicesHistoryRouteArgs::pathParams() const
{
    return withId(userId);
}

UserDevicesHistoryRouteArgs UserDevicesHistoryRouteArgs::fromPath(const PathParams &)
{
    throw RouteError("an employee's history needs its date range and cannot be reached by path alone");
}

} // namespace corvane
