#pragma once

#include "navigation/route.h"

#include <QStringList>

#include <vector>

namespace corvane {

// One row of the fixed route table.
struct RouteDefinition
{
    QString name;   // empty for a redirect
    QString parent; // empty for a root route
    // The explicit path: "/…" for root routes, a sub-path (never beginning with "/") for children.
    // Absent: "/" for the initial route, "/" + the name in kebab case for any other.
    std::optional<QString> path;
    bool initial = false;
    bool dialog = false;
    // For a redirect: the sub-path it leads to.
    std::optional<QString> redirectTo;
};

// The route table and the address rules. Pure functions of the table; no widgets.
class RouteTable
{
public:
    // Root routes first in their order, then the children of each parent in theirs.
    static const std::vector<RouteDefinition> &definitions();
    // Throws RouteError for an unknown name.
    static const RouteDefinition &find(const QString &name);
    static bool contains(const QString &name);
    static QStringList childrenOf(const QString &parent);

    static QString kebabCase(const QString &name);
    // The route's own path: "/…" for root routes, the sub-path for children.
    static QString pathOf(const QString &name);
    // The full path with its parameters as ":name", e.g. "/home/my-devices/device-history/:id".
    static QString fullPathTemplate(const QString &name);
    // The full path with the route's parameters filled in. Throws RouteError when one is missing.
    static QString fullPath(const Route &route);

    // The routes an address leads to, from the root route down to the leaf, the leaf's arguments
    // rebuilt from the path where the route allows it. Throws RouteError.
    static std::vector<Route> match(const QString &path);
};

} // namespace corvane
