#include "core/logging/log_redaction.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QUrl>

namespace corvane {

namespace {

QMutex &lock()
{
    static QMutex mutex;
    return mutex;
}

QStringList &secrets()
{
    static QStringList values;
    return values;
}

constexpr int shortestSecret = 6;

// QRegularExpression is reentrant, not thread-safe: the patterns are only used under lock().
const QRegularExpression &tokenShapes()
{
    // A JWT (header and payload are base64url JSON, so both start "eyJ"), Google's access tokens
    // ("ya29.") and refresh tokens ("1//"), and whatever follows "Bearer".
    static const QRegularExpression re(QStringLiteral(R"(\beyJ[A-Za-z0-9_-]+\.[A-Za-z0-9_-]+(\.[A-Za-z0-9_-]*)?)"
                                                      R"(|\bya29\.[A-Za-z0-9._-]+)"
                                                      R"(|(?<![A-Za-z0-9])1//[A-Za-z0-9._-]+)"
                                                      R"(|(?<=\bBearer )\S+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression &secretParameters()
{
    // name=value (query strings, form bodies) and "name": "value" (JSON). Group 1 is kept.
    static const QRegularExpression re(
        QStringLiteral(R"(((?<![A-Za-z0-9_])(?:auth|access_token|refresh_token|id_token|subject_token|token|)"
                       R"(client_secret|code|code_verifier|password|secret|key|accessToken|refreshToken|)"
                       R"(keycloakClientSecret|googleClientSecret)(?:=|"\s*:\s*"))[^&\s"',;]+)"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

} // namespace

QString LogRedaction::redact(const QString &text)
{
    const QString masked = QString::fromLatin1(mask);
    QMutexLocker guard(&lock());
    QString out = text;
    for (const QString &secret : std::as_const(secrets())) {
        out.replace(secret, masked);
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(secret));
        if (encoded != secret)
            out.replace(encoded, masked);
    }
    out.replace(tokenShapes(), masked);
    out.replace(secretParameters(), QStringLiteral("\\1") + masked);
    return out;
}

void LogRedaction::addSecrets(const QStringList &values)
{
    QMutexLocker guard(&lock());
    for (const QString &value : values) {
        if (value.size() >= shortestSecret && !secrets().contains(value))
            secrets().append(value);
    }
    // Longest first, so a secret that contains another is masked whole.
    std::sort(secrets().begin(), secrets().end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
}

void LogRedaction::clearSecrets()
{
    QMutexLocker guard(&lock());
    secrets().clear();
}

} // namespace corvane
