#include "core/utils/text_utils.h"

namespace corvane::TextUtils {

QString toSentenceCase(const QString &text)
{
    if (text.isEmpty())
        return text;
    // A first character outside the basic plane is two code units; keep them together.
    const qsizetype head = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.left(head).toUpper() + text.mid(head).toLower();
}

QString nonBreaking(const QString &text)
{
    QString result = text;
    result.replace(QChar(u' '), QChar(0x00A0));
    return result;
}

QString capped(const QString &text, qsizetype maxLength)
{
    if (text.size() <= maxLength)
        return text;
    if (maxLength <= 0)
        return {};
    qsizetype kept = maxLength - 1;
    if (kept > 0 && text.at(kept - 1).isHighSurrogate())
        --kept;
    return text.left(kept) + QChar(0x2026);
}

} // namespace corvane::TextUtils
