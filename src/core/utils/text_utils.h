#pragma once

#include <QString>

namespace corvane::TextUtils {

// "JANUARY" → "January": the first character upper-cased, the rest lower-cased.
QString toSentenceCase(const QString &text);
// Every ordinary space becomes a no-break space, so the text never wraps inside.
QString nonBreaking(const QString &text);
// At most `maxLength` UTF-16 units: a longer text is cut (never inside a surrogate pair) and ends
// with "…". For texts from outside (a server's message) that would otherwise be laid out or
// written whatever their size.
QString capped(const QString &text, qsizetype maxLength);

} // namespace corvane::TextUtils
