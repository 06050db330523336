#pragma once

#include "navigation/route_args.h"

#include <QMap>
#include <QString>

#include <stdexcept>

namespace corvane {

// A route that cannot be reached: an unknown name or path, missing arguments, a bad path parameter.
class RouteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One route with its arguments, as screens hand it to the router.
struct Route
{
    QString name;
    RouteArgs args;
    // Path parameters by name ("id"); built with the arguments, so the route has a full address.
    QMap<QString, QString> pathParams;

    bool operator==(const Route &) const = default;

    template<class T> const T *argsAs() const { return std::get_if<T>(&args); }

    static Route named(const QString &name);
    static Route splash();
    static Route signIn();
    static Route home();
    static Route general();
    static Route myDevicesRouterWrapper();
    static Route myDevices();
    static Route deviceHistory(qint64 deviceSessionId, std::optional<QString> key = std::nullopt);
    static Route employeesRouterWrapper();
    static Route employees();
    static Route userDevicesHistory(qint64 userId, std::optional<QList<QDateTime>> filterDates = std::nullopt,
                                    std::optional<QString> key = std::nullopt);
    static Route appCalendarDatePicker(std::optional<QList<QDateTime>> selectedDates = std::nullopt);
};

} // namespace corvane
