/*
 * Turns route names into addresses and addresses back into routes by scanning routes::all, with no
 * state of its own. Going out, fullPathTemplate climbs the parents and fullPath puts the
 * parameters in. Coming in, match picks a root route and matchChildren walks down from it, and the
 * routes found pass through resolve so that arguments and path parameters agree. The first entry
 * that fits wins, so the order of the table matters.
 */
#include "navigation/route_table.h"

#include <QUrl>

namespace corvane {

namespace {

bool isChildOf(const RouteSpec &spec, const QString &parent)
{
    return parent.isEmpty() ? spec.parent == nullptr : spec.parent && parent == QLatin1String(spec.parent->name);
}

QStringList segmentsOf(const QString &path)
{
    // Skipping empty parts makes "/" a pattern of no segments, which is how the initial page
    // matches, and makes leading, doubled and trailing slashes irrelevant.
    return path.split(u'/', Qt::SkipEmptyParts);
}

Route routeFromPath(const RouteSpec &spec, const PathParams &params)
{
    // The empty arguments make resolve rebuild them from the parameters. For a route that cannot
    // be rebuilt this throws, which ends the whole match.
    return RouteTable::resolve(Route{RouteTable::nameOf(spec), std::monostate{}, params});
}

// Compares exactly `count` segments starting at `from`, and writes `params` only on success.
// Pattern "device-history/:id" against home, my-devices, device-history, 7 with from 2 and count 2
// gives id = "7".
bool matchPattern(const QStringList &pattern, const QStringList &segments, qsizetype from, qsizetype count,
                  PathParams &params)
{
    if (pattern.size() != count)
        return false;
    PathParams found;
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
bool matchChildren(const RouteSpec &parent, const QStringList &segments, qsizetype from, std::vector<Route> &out)
{
    const QString parentName = RouteTable::nameOf(parent);
    const qsizetype rest = segments.size() - from;
    for (const RouteSpec *spec : routes::all) {
        if (spec->parent != &parent)
            continue;
        const QString name = RouteTable::nameOf(*spec);
        const QStringList pattern = segmentsOf(RouteTable::pathOf(name));
        PathParams params;
        if (!RouteTable::childrenOf(name).isEmpty()) {
            // A route with children needs to match only the front of what is left; a leaf, further
            // down, must use up all of it.
            if (pattern.size() > rest || !matchPattern(pattern, segments, from, pattern.size(), params))
                continue;
            out.push_back(routeFromPath(*spec, params));
            const qsizetype next = from + pattern.size();
            if (next == segments.size()) {
                // The parent alone: its "" child, if it has one, is what it shows.
                std::vector<Route> below;
                // Collected apart and allowed to fail, so a parent without such a child still
                // matches alone. "/home/my-devices" gives HomeRoute, MyDevicesRouterWrapperRoute
                // and MyDevicesRoute.
                if (matchChildren(*spec, segments, next, below) && !below.empty())
                    out.insert(out.end(), below.begin(), below.end());
                return true;
            }
            // The first parent that fits is final and its siblings are not tried. On failure `out`
            // still holds that parent, so callers must drop it when the answer is false.
            return matchChildren(*spec, segments, next, out);
        }
        if (matchPattern(pattern, segments, from, rest, params)) {
            out.push_back(routeFromPath(*spec, params));
            return true;
        }
    }
    // Only a nested stack falls back: "/home/my-devices/other" opens MyDevicesRoute, while
    // "/home/other" fails because HomeRoute is a plain page.
    if (parent.kind != RouteKind::nestedStack)
        return false;
    // Any sub-path that nothing before took.
    const QString root = RouteTable::rootChildOf(parentName);
    if (root.isEmpty())
        return false;
    out.push_back(routeFromPath(RouteTable::find(root), {}));
    return true;
}

} // namespace

const RouteSpec &RouteTable::find(const QString &name)
{
    // The reference returned points into the constexpr table, so it stays valid for the whole run.
    for (const RouteSpec *spec : routes::all) {
        if (name == QLatin1String(spec->name))
            return *spec;
    }
    throw RouteError(QStringLiteral("unknown route \"%1\"").arg(name).toStdString());
}

bool RouteTable::contains(const QString &name)
{
    for (const RouteSpec *spec : routes::all) {
        if (name == QLatin1String(spec->name))
            return true;
    }
    return false;
}

QString RouteTable::parentOf(const QString &name)
{
    const RouteSpec &spec = find(name);
    return spec.parent ? nameOf(*spec.parent) : QString();
}

QStringList RouteTable::childrenOf(const QString &parent)
{
    QStringList names;
    for (const RouteSpec *spec : routes::all) {
        // The check for a parent keeps root routes out, since isChildOf accepts them when `parent`
        // is empty.
        if (spec->parent && isChildOf(*spec, parent))
            names.append(nameOf(*spec));
    }
    return names;
}

QString RouteTable::rootChildOf(const QString &parent)
{
    for (const RouteSpec *spec : routes::all) {
        // A null path and an empty one differ: null asks for a derived path, "" marks the starting
        // child.
        if (spec->parent && isChildOf(*spec, parent) && spec->path && !*spec->path)
            return nameOf(*spec);
    }
    return {};
}

// Puts a dash before each capital except a leading one and lowers it: "AppCalendarDatePickerRoute"
// becomes "app-calendar-date-picker-route".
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
    const RouteSpec &spec = find(name);
    if (spec.path)
        return QString::fromLatin1(spec.path);
    return spec.kind == RouteKind::initialPage ? QStringLiteral("/") : QStringLiteral("/") + kebabCase(name);
}

QString RouteTable::fullPathTemplate(const QString &name)
{
    const RouteSpec &spec = find(name);
    const QString own = pathOf(name);
    if (!spec.parent)
        return own;
    QString base = fullPathTemplate(nameOf(*spec.parent));
    // A child with the empty sub-path shares its parent's address, with no slash added:
    // MyDevicesRoute is at "/home/my-devices".
    if (own.isEmpty())
        return base;
    if (!base.endsWith(u'/'))
        base.append(u'/');
    return base + own;
}

QString RouteTable::fullPath(const Route &route)
{
    // Empty parts are kept here, unlike in segmentsOf, because the empty first one gives back the
    // leading slash when the parts are joined.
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

Route RouteTable::resolve(const Route &route)
{
    const RouteSpec &spec = find(route.name);
    // Arguments of the right kind win, and the route's path parameters are then left as the caller
    // set them.
    if (route.args.index() == spec.argsIndex)
        return route;
    if (!std::holds_alternative<std::monostate>(route.args))
        throw RouteError(QStringLiteral("%1: arguments of another route").arg(route.name).toStdString());
    try {
        // Reached without its arguments: they come from the path parameters.
        Route resolved = route;
        // The function pointer is set here: the route came without arguments but its row wants
        // some, and takes() fills in both fields together.
        resolved.args = spec.argsFromPath(route.pathParams);
        // The address as the arguments give it ("007" is device 7).
        std::visit(
            [&resolved](const auto &args) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(args)>, std::monostate>)
                    resolved.pathParams = args.pathParams();
            },
            resolved.args);
        return resolved;
    } catch (const RouteError &e) {
        // Thrown again with the route's name in front, as the inner message tells only what was
        // wrong with the parameter.
        throw RouteError(QStringLiteral("%1: %2").arg(route.name, QString::fromUtf8(e.what())).toStdString());
    }
}

std::vector<Route> RouteTable::match(const QString &path)
{
    // Keeps the path alone, so a query or fragment plays no part in matching.
    const QString clean = QUrl(path).path();
    const QStringList segments = segmentsOf(clean);
    for (const RouteSpec *spec : routes::all) {
        if (spec->parent)
            continue;
        const QString name = nameOf(*spec);
        const QStringList pattern = segmentsOf(pathOf(name));
        PathParams params;
        if (!childrenOf(name).isEmpty()) {
            if (pattern.size() > segments.size() || !matchPattern(pattern, segments, 0, pattern.size(), params))
                continue;
            std::vector<Route> out{routeFromPath(*spec, params)};
            // An address that ends at the root route gives that route alone: "/home" does not pick
            // a tab here.
            if (pattern.size() == segments.size() || matchChildren(*spec, segments, pattern.size(), out))
                return out;
            // A root route that took the front of the address ends the search, and the address is
            // reported as unknown.
            break;
        }
        if (matchPattern(pattern, segments, 0, segments.size(), params))
            return {routeFromPath(*spec, params)};
    }
    throw RouteError(QStringLiteral("no route for the path \"%1\"").arg(path).toStdString());
}

} // namespace corvane
