#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

// The last line of defence for everything the program writes to a log or a report: the places
// that log already leave tokens out, but a library's error text may quote an address with a key
// in it, and a log file outlives the run and travels to support. Masks the secrets it was told
// about (the configured client secrets), anything shaped like a token (JWTs, Google access and
// refresh tokens, "Bearer …") and the value of every parameter whose name says it is secret
// ("auth=…", "access_token=…", "\"client_secret\": \"…\"", …).
// Safe to call from any thread.
class LogRedaction
{
public:
    static QString redact(const QString &text);

    // Values to mask wherever they appear (also percent-encoded). Empty and very short values are
    // ignored: masking "a" everywhere would hide the log, not a secret.
    static void addSecrets(const QStringList &values);
    // For tests.
    static void clearSecrets();

    static constexpr const char *mask = "<redacted>";
};

} // namespace corvane
