/*
 * Resolves dotted keys to texts from one in-memory catalogue. init() fixes the default locale and
 * passes the built-in resource to loadFromJson(), which flattens the nested JSON into the hash
 * that translate(), contains() and keys() read. Until a load succeeds the hash is empty, and
 * translate() answers the key itself.
 */
#include "core/localization/app_localization.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSet>

Q_LOGGING_CATEGORY(lcLocalization, "corvane.localization")

namespace corvane {

namespace {

struct Catalogue
{
    QHash<QString, QString> texts;
    // Keys already warned about, so a text looked up again and again is logged once per loaded
    // catalogue.
    QSet<QString> reportedMissing;
};

Catalogue &catalogue()
{
    // Created on first use, so the initialisation order between source files does not matter.
    static Catalogue c;
    return c;
}

// {"errors": {"noInternet": "Offline"}} is stored under errors.noInternet. The empty prefix of the
// top level adds no dot, and only text leaves are kept.
void flatten(const QJsonObject &object, const QString &prefix, QHash<QString, QString> &out)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = prefix.isEmpty() ? it.key() : prefix + QLatin1Char('.') + it.key();
        if (it.value().isObject())
            flatten(it.value().toObject(), key, out);
        else if (it.value().isString())
            out.insert(key, it.value().toString());
        else
            qCWarning(lcLocalization).noquote() << "translation" << key << "is not a text; ignored";
    }
}

} // namespace

QList<QLocale> AppLocalization::supportedLocales()
{
    return {QLocale(QLocale::English, QLocale::UnitedStates)};
}

QLocale AppLocalization::fallbackLocale()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

bool AppLocalization::init()
{
    // The client speaks one language: dates, weekdays and numbers must not follow the computer's
    // own locale into a Polish month inside an English window.
    QLocale::setDefault(fallbackLocale());
    // The locale is already set by now, so it holds even if the catalogue cannot be loaded.
    QFile file(QString::fromLatin1(catalogueResource));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcLocalization) << "translation catalogue missing:" << file.fileName();
        return false;
    }
    return loadFromJson(file.readAll());
}

bool AppLocalization::loadFromJson(const QByteArray &json)
{
    QJsonParseError error{};
    const auto doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qCWarning(lcLocalization).noquote() << "translation catalogue is not a JSON object:" << error.errorString();
        return false;
    }
    // Filled aside and moved in only after parsing succeeded, so a malformed text leaves the old
    // catalogue in use. Clearing the reported keys lets the new catalogue warn afresh.
    QHash<QString, QString> texts;
    flatten(doc.object(), {}, texts);
    catalogue().texts = std::move(texts);
    catalogue().reportedMissing.clear();
    return true;
}

QString AppLocalization::translate(const QString &key, const TranslationArgs &namedArgs)
{
    auto &c = catalogue();
    const auto it = c.texts.constFind(key);
    if (it == c.texts.constEnd()) {
        if (!c.reportedMissing.contains(key)) {
            c.reportedMissing.insert(key);
            qCWarning(lcLocalization).noquote() << "missing translation:" << key;
        }
        return key;
    }
    return substituteNamedArgs(*it, namedArgs);
}

bool AppLocalization::contains(const QString &key)
{
    return catalogue().texts.contains(key);
}

QStringList AppLocalization::keys()
{
    return catalogue().texts.keys();
}

QString substituteNamedArgs(QString text, const TranslationArgs &namedArgs)
{
    if (namedArgs.isEmpty())
        return text;
    // One pass from left to right, so an argument's value is never itself substituted.
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    // With name = Ann, "Hi {name}, {x}" has its first braces at 3 and 8, so "Hi Ann" is written
    // and the scan resumes at 9; {x} has no argument and is copied with its braces. When no
    // closing brace follows, the loop stops and the rest goes out unchanged.
    while (i < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('{'), i);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(QLatin1Char('}'), open + 1);
        if (close < 0)
            break;
        const QString name = text.mid(open + 1, close - open - 1);
        out += QStringView(text).mid(i, open - i);
        const auto arg = namedArgs.constFind(name);
        if (arg != namedArgs.constEnd())
            out += arg->toString();
        else
            out += QStringView(text).mid(open, close - open + 1);
        i = close + 1;
    }
    out += QStringView(text).mid(i);
    return out;
}

} // namespace corvane
