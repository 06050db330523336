#pragma once

#include <QString>

namespace corvane::TextUtils {

// "JANUARY" → "January": the first character upper-cased, the rest lower-cased.
QString toSentenceCase(const QString &text);
// Every ordinary space becomes a no-break space, so the text never wraps inside.
QString nonBreaking(const QString &text);

} // namespace corvane::TextUtils
