#pragma once

#include "navigation/app_router.h"
#include "navigation/route_table.h"

#include <QVBoxLayout>
#include <QWidget>

namespace corvane::test {

// A stand-in page: empty, or holding the outlet of a route that hosts others.
inline QWidget *plainPage(const PageContext &c)
{
    auto *w = new QWidget;
    if (c.outlet) {
        auto *l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(c.outlet);
    }
    return w;
}

// The router needs a page for every route; a test gives the few it exercises and gets stand-ins
// for the rest, the wrapper of a nested stack being only its stack.
inline PageTable withPlainPages(PageTable pages = {})
{
    for (const RouteSpec *spec : routes::all) {
        const QString name = RouteTable::nameOf(*spec);
        if (pages.contains(name))
            continue;
        if (spec->kind == RouteKind::nestedStack)
            pages.insert(name, [](const PageContext &c) -> QWidget * { return c.outlet; });
        else
            pages.insert(name, plainPage);
    }
    return pages;
}

} // namespace corvane::test
