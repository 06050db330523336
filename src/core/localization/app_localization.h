#pragma once

#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QVariant>

namespace corvane {

using TranslationArgs = QHash<QString, QVariant>;

// Every user-visible text is a dotted key resolved against the translation catalogue of the one
// supported locale, en-US. Named arguments are written "{name}" in the texts.
class AppLocalization
{
public:
    static constexpr const char *catalogueResource = ":/localization/en-US.json";

    static QList<QLocale> supportedLocales();
    static QLocale fallbackLocale();

    // Makes en-US the default locale of every date and number text, whatever the system's, and
    // loads the built-in catalogue; returns false (and logs) when it cannot be read.
    static bool init();
    // Replaces the catalogue with the given JSON text (nested objects give dotted keys).
    static bool loadFromJson(const QByteArray &json);

    // A missing key answers the key itself and is logged once.
    static QString translate(const QString &key, const TranslationArgs &namedArgs = {});
    static bool contains(const QString &key);
    static QStringList keys();
};

// Substitutes "{name}" placeholders; unknown placeholders are left as they are.
QString substituteNamedArgs(QString text, const TranslationArgs &namedArgs);

} // namespace corvane
