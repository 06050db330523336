/*
 * Decodes a form body into unique fields; an empty body gives an empty form, and a field without
 * "=" an empty value.
 */
#include "form_body.h"

#include <QUrl>

namespace corvane::devserver {

std::optional<FormBody> FormBody::parse(const QByteArray &encoded)
{
    FormBody form;
    if (encoded.isEmpty())
        return form;
    for (const QByteArray &pair : encoded.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype eq = pair.indexOf('=');
        QByteArray key = eq < 0 ? pair : pair.left(eq);
        QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        // Must precede percent-decoding, so that "a%2Bb+c" becomes "a+b c" and the encoded plus
        // survives.
        key.replace('+', ' ');
        value.replace('+', ' ');
        const QString k = QUrl::fromPercentEncoding(key);
        if (form.m_fields.contains(k))
            return std::nullopt;
        form.m_fields.insert(k, QUrl::fromPercentEncoding(value));
    }
    return form;
}

} // namespace corvane::devserver
