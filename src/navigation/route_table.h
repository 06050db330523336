#pragma once

#include "navigation/route.h"
#include "navigation/routes.h"

#include <QStringList>

#include <vector>

namespace corvane {

// The address rules over the route table (routes.h). Pure functions of the table; no widgets.
class RouteTable
{
public:
    // Throws RouteError for an unknown name.
    static const RouteSpec &find(const QString &name);
    static bool contains(const QString &name);
    static QString nameOf(const RouteSpec &spec) { return QString::fromLatin1(spec.name); }
    // Empty for a root route.
    static QString parentOf(const QString &name);
    static QStringList childrenOf(const QString &parent);
    // The child a nested stack starts with: the one with the empty sub-path.
    static QString rootChildOf(const QString &parent);

    static QString kebabCase(const QString &name);
    // The route's own path: "/…" for root routes, the sub-path for children.
    static QString pathOf(const QString &name);
    // The full path with its parameters as ":name", e.g. "/home/my-devices/device-history/:id".
    static QString fullPathTemplate(const QString &name);
    // The full path with the route's parameters filled in. Throws RouteError when one is missing.
    static QString fullPath(const Route &route);

    // The route as the router shows it: a known route whose arguments are the kind its table row
    // says, rebuilt from its path parameters when it came without them. Throws RouteError.
    static Route resolve(const Route &route);

    // The routes an address leads to, from the root route down to the leaf, the leaf's arguments
    // rebuilt from the path where the route allows it. Throws RouteError.
    static std::vector<Route> match(const QString &path);
};

} // namespace corvane
