#pragma once

#include "navigation/route_args.h"
#include "navigation/route_error.h"

#include <QString>

namespace corvane {

struct RouteSpec;

// One route with its arguments, as screens hand it to the router.
struct Route
{
    QString name;
    RouteArgs args;
    // Built with the arguments, so the route has a full address.
    PathParams pathParams;

    bool operator==(const Route &) const = default;

    template<class T> const T *argsAs() const { return std::get_if<T>(&args); }

    static Route named(const QString &name);
    static Route to(const RouteSpec &spec);
    template<class Args> static Route to(const RouteSpec &spec, Args args)
    {
        Route r = to(spec);
        r.pathParams = args.pathParams();
        r.args = std::move(args);
        return r;
    }

    static Route splash();
    static Route signIn();
    static Route home();
    static Route myDevices();
    static Route deviceHistory(qint64 deviceSessionId);
    static Route userDevicesHistory(qint64 userId, std::optional<QList<QDateTime>> filterDates = std::nullopt);
    static Route appCalendarDatePicker(std::optional<QList<QDateTime>> selectedDates = std::nullopt);
};

} // namespace corvane
