#include "navigation/route_table.h"

#include "navigation/route_names.h"

#include <QUrl>

namespace corvane {

namespace {

QString n(const char *name)
{
    return QString::fromLatin1(name);
}

RouteDefinition page(const char *name, const char *parent, std::optional<QString> path)
{
    return RouteDefinition{n(name), parent ? n(parent) : QString(), std::move(path), false, false, std::nullopt};
}

RouteDefinition redirect(const char *parent, const QString &to)
{
    return RouteDefinition{QString(), n(parent), QStringLiteral("*"), false, false, to};
}

std::vector<RouteDefinition> buildTable()
{
    using namespace routes;
    std::vector<RouteDefinition> t;
    RouteDefinition splash = page(SplashRoute, nullptr, std::nullopt);
    splash.initial = true;
    t.push_back(splash);
    t.push_back(page(SignInRoute, nullptr, QStringLiteral("/sign-in")));
    t.push_back(page(HomeRoute, nullptr, QStringLiteral("/home")));
    RouteDefinition picker = page(AppCalendarDatePickerRoute, nullptr, std::nullopt);
    picker.dialog = true;
    t.push_back(picker);

    t.push_back(page(GeneralRoute, HomeRoute, QStringLiteral("general")));
    t.push_back(page(MyDevicesRouterWrapperRoute, HomeRoute, QStringLiteral("my-devices")));
    t.push_back(page(EmployeesRouterWrapperRoute, HomeRoute, QStringLiteral("employees")));

    t.push_back(page(MyDevicesRoute, MyDevicesRouterWrapperRoute, QString()));
    t.push_back(page(DeviceHistoryRoute, MyDevicesRouterWrapperRoute, QStringLiteral("device-history/:id")));
    t.push_back(redirect(MyDevicesRouterWrapperRoute, QString()));

    t.push_back(page(EmployeesRoute, EmployeesRouterWrapperRoute, QString()));
    t.push_back(page(UserDevicesHistoryRoute, EmployeesRouterWrapperRoute, QStringLiteral("employee-history/:id")));
    t.push_back(redirect(EmployeesRouterWrapperRoute, QString()));
    return t;
}

QStringList segmentsOf(const QString &path)
{
    return path.split(u'/', Qt::SkipEmptyParts);
}

// The arguments of a route reached by its address alone.
Route routeFromPath(const QString &name, const QMap<QString, QString> &params)
{
    if (name == n(routes::DeviceHistoryRoute)) {
        bool ok = false;
        const qint64 id = params.value(QStringLiteral("id")).toLongLong(&ok);
        if (!ok)
            throw RouteError(QStringLiteral("DeviceHistoryRoute: path parameter \"id\" is not a 64-bit integer: \"%1\"")
                                 .arg(params.value(QStringLiteral("id")))
                                 .toStdString());
        return Route::deviceHistory(id);
    }
    if (name == n(routes::UserDevicesHistoryRoute))
        throw RouteError("UserDevicesHistoryRoute requires its arguments and cannot be reached by path alone");
    if (name == n(routes::AppCalendarDatePickerRoute))
        return Route::appCalendarDatePicker();
    Route r = Route::named(name);
    r.pathParams = params;
    return r;
}

bool matchPattern(const QStringList &pattern, const QStringList &segments, qsizetype from, qsizetype count,
                  QMap<QString, QString> &params)
{
    if (pattern.size() != count)
        return false;
    QMap<QString, QString> found;
    for (qsizetype i = 0; i < count; ++i) {
        const QString &p = pattern.at(i);
        const QString s = QUrl::fromPercentEncoding(segments.at(from + i).toUtf8());
        if (p.startsWith(u':'))
            found.insert(p.mid(1), s);
        else if (p != s)
            return false;
    }
    params = found;
    return true;
}

// Matches `segments[from..]` against the children of `parent`; appends the matched routes.
bool matchChildren(const QString &parent, const QStringList &segments, qsizetype from, std::vector<Route> &out)
{
    const qsizetype rest = segments.size() - from;
    for (const RouteDefinition &def : RouteTable::definitions()) {
        if (def.parent != parent)
            continue;
        if (def.redirectTo) {
            // "*" takes any sub-path that nothing before it took.
            const QString target = *def.redirectTo;
            for (const RouteDefinition &t : RouteTable::definitions()) {
                if (t.parent == parent && !t.redirectTo && t.path == target) {
                    out.push_back(routeFromPath(t.name, {}));
                    return true;
                }
            }
            return false;
        }
        const QStringList pattern = segmentsOf(*def.path);
        const bool hasChildren = !RouteTable::childrenOf(def.name).isEmpty();
        QMap<QString, QString> params;
        if (hasChildren) {
            if (pattern.size() > rest || !matchPattern(pattern, segments, from, pattern.size(), params))
                continue;
            out.push_back(routeFromPath(def.name, params));
            const qsizetype next = from + pattern.size();
            if (next == segments.size()) {
                // The parent alone: its "" child, if it has one, is what it shows.
                std::vector<Route> below;
                if (matchChildren(def.name, segments, next, below) && !below.empty())
                    out.insert(out.end(), below.begin(), below.end());
                return true;
            }
            return matchChildren(def.name, segments, next, out);
        }
        if (matchPattern(pattern, segments, from, rest, params)) {
            out.push_back(routeFromPath(def.name, params));
            return true;
        }
    }
    return false;
}

} // namespace

const std::vector<RouteDefinition> &RouteTable::definitions()
{
    static const std::vector<RouteDefinition> table = buildTable();
    return table;
}

const RouteDefinition &RouteTable::find(const QString &name)
{
    for (const RouteDefinition &def : definitions()) {
        if (!def.name.isEmpty() && def.name == name)
            return def;
    }
    throw RouteError(QStringLiteral("unknown route \"%1\"").arg(name).toStdString());
}

bool RouteTable::contains(const QString &name)
{
    for (const RouteDefinition &def : definitions()) {
        if (!def.name.isEmpty() && def.name == name)
            return true;
    }
    return false;
}

QStringList RouteTable::childrenOf(const QString &parent)
{
    QStringList names;
    for (const RouteDefinition &def : definitions()) {
        if (def.parent == parent && !def.name.isEmpty())
            names.append(def.name);
    }
    return names;
}

QString RouteTable::kebabCase(const QString &name)
{
    QString out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c.isUpper()) {
            if (i > 0)
                out.append(u'-');
            out.append(c.toLower());
        } else {
            out.append(c);
        }
    }
    return out;
}

QString RouteTable::pathOf(const QString &name)
{
    const RouteDefinition &def = find(name);
    if (def.path)
        return *def.path;
    return def.initial ? QStringLiteral("/") : QStringLiteral("/") + kebabCase(name);
}

QString RouteTable::fullPathTemplate(const QString &name)
{
    const RouteDefinition &def = find(name);
    const QString own = pathOf(name);
    if (def.parent.isEmpty())
        return own;
    QString base = fullPathTemplate(def.parent);
    if (own.isEmpty())
        return base;
    if (!base.endsWith(u'/'))
        base.append(u'/');
    return base + own;
}

QString RouteTable::fullPath(const Route &route)
{
    const QStringList parts = fullPathTemplate(route.name).split(u'/');
    QStringList filled;
    for (const QString &part : parts) {
        if (!part.startsWith(u':')) {
            filled.append(part);
            continue;
        }
        const QString key = part.mid(1);
        if (!route.pathParams.contains(key))
            throw RouteError(QStringLiteral("%1: path parameter \"%2\" is missing").arg(route.name, key).toStdString());
        filled.append(QString::fromUtf8(QUrl::toPercentEncoding(route.pathParams.value(key))));
    }
    return filled.join(u'/');
}

std::vector<Route> RouteTable::match(const QString &path)
{
    const QString clean = QUrl(path).path();
    const QStringList segments = segmentsOf(clean);
    for (const RouteDefinition &def : definitions()) {
        if (!def.parent.isEmpty())
            continue;
        const QStringList pattern = segmentsOf(pathOf(def.name));
        const bool hasChildren = !childrenOf(def.name).isEmpty();
        QMap<QString, QString> params;
        if (hasChildren) {
            if (pattern.size() > segments.size() || !matchPattern(pattern, segments, 0, pattern.size(), params))
                continue;
            std::vector<Route> out{routeFromPath(def.name, params)};
            if (pattern.size() == segments.size() || matchChildren(def.name, segments, pattern.size(), out))
                return out;
            break;
        }
        if (matchPattern(pattern, segments, 0, segments.size(), params))
            return {routeFromPath(def.name, params)};
    }
    throw RouteError(QStringLiteral("no route for the path \"%1\"").arg(path).toStdString());
}

} // namespace corvane
