#pragma once

#include <QList>
#include <QString>

#include <algorithm>

namespace corvane {

// Catalogues are offered in the plain code-unit order of their display texts (upper case before
// lower case, no locale collation), so every machine lists them alike.
template<class T, class Text> QList<T> sortedByText(QList<T> items, Text text)
{
    std::stable_sort(items.begin(), items.end(), [&text](const T &a, const T &b) {
        return QString::compare(text(a), text(b), Qt::CaseSensitive) < 0;
    });
    return items;
}

} // namespace corvane
