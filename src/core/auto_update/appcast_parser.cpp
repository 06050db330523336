/*
 * Turns appcast XML into items and ranks them by version. newestFor runs parse, drops the items
 * for other systems and keeps the highest according to compareVersions. Parsing descends from rss
 * through channel to item, and each level must consume its child elements completely, or the loop
 * above it would lose its place. For comparison, versions are split into runs of digits and
 * letters and matched pair by pair. Nothing is kept between calls.
 */
#include "core/auto_update/appcast_parser.h"

#include <QXmlStreamReader>

namespace corvane {

namespace {

const QString kSparkleNs = QStringLiteral("http://www.andymatuschak.org/xml-namespaces/sparkle");

bool isSparkle(const QXmlStreamReader &xml, QStringView localName)
{
    // The prefix alone is enough, so a feed that binds "sparkle" to a differently written
    // namespace address is still read.
    return xml.name() == localName && (xml.namespaceUri() == kSparkleNs || xml.prefix() == QLatin1String("sparkle"));
}

QString sparkleAttribute(const QXmlStreamAttributes &attributes, const QString &localName)
{
    for (const QXmlStreamAttribute &a : attributes) {
        if (a.name() == localName && (a.namespaceUri() == kSparkleNs || a.prefix() == QLatin1String("sparkle")))
            return a.value().toString().trimmed();
    }
    return {};
}

bool isWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

void readEnclosure(const QXmlStreamAttributes &attributes, AppcastItem &item)
{
    item.url = QUrl(attributes.value(QStringLiteral("url")).toString().trimmed(), QUrl::StrictMode);
    bool ok = false;
    // A missing or non-numeric length clears ok. Together with zero and negative values it leaves
    // the length unset, which means unknown, not empty.
    const qint64 length = attributes.value(QStringLiteral("length")).toLongLong(&ok);
    if (ok && length > 0)
        item.length = length;
    item.edSignature = sparkleAttribute(attributes, QStringLiteral("edSignature"));
    item.os = sparkleAttribute(attributes, QStringLiteral("os"));
    // The older form carries the versions on the enclosure.
    if (item.version.isEmpty())
        item.version = sparkleAttribute(attributes, QStringLiteral("version"));
    if (item.displayVersion.isEmpty())
        item.displayVersion = sparkleAttribute(attributes, QStringLiteral("shortVersionString"));
}

AppcastItem readItem(QXmlStreamReader &xml)
{
    AppcastItem item;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("title") && xml.namespaceUri().isEmpty()) {
            item.title = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        } else if (xml.name() == QLatin1String("enclosure") && xml.namespaceUri().isEmpty()) {
            readEnclosure(xml.attributes(), item);
            // Reading attributes does not move the reader. Without this skip, the next
            // readNextStartElement would stop at the enclosure's end tag and end the item loop
            // early.
            xml.skipCurrentElement();
        } else if (isSparkle(xml, u"version")) {
            // Assigns unconditionally, whereas readEnclosure fills only an empty version, so this
            // element wins whichever of the two comes first.
            item.version = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        } else if (isSparkle(xml, u"shortVersionString")) {
            item.displayVersion = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        } else if (isSparkle(xml, u"releaseNotesLink")) {
            const QUrl link(xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed(), QUrl::StrictMode);
            if (isWebUrl(link))
                item.releaseNotesLink = link;
        } else {
            xml.skipCurrentElement();
        }
    }
    // Done after the loop, because the version may come from an element or an enclosure that
    // follows.
    if (item.displayVersion.isEmpty())
        item.displayVersion = item.version;
    return item;
}

// Digits, letters or anything else (a separator), in runs.
enum class TokenKind { Separator, Number, Text };
struct Token
{
    TokenKind kind;
    QString text;
};

// "1.0b12" gives the number 1, the number 0, the text "b" and the number 12. Separators only end a
// run and are not stored, so "1.0", "1-0" and "1..0" give the same tokens.
std::vector<Token> tokenize(const QString &version)
{
    std::vector<Token> tokens;
    QString run;
    TokenKind runKind = TokenKind::Separator;
    for (const QChar c : version) {
        const TokenKind kind = c.isDigit() ? TokenKind::Number : c.isLetter() ? TokenKind::Text : TokenKind::Separator;
        if (kind != runKind && !run.isEmpty()) {
            tokens.push_back(Token{runKind, run});
            run.clear();
        }
        runKind = kind;
        if (kind != TokenKind::Separator)
            run.append(c);
    }
    if (!run.isEmpty())
        tokens.push_back(Token{runKind, run});
    return tokens;
}

// Numbers of any length, without overflow: drop leading zeros, then the longer is larger.
int compareNumbers(QString a, QString b)
{
    while (a.size() > 1 && a.startsWith(u'0'))
        a.remove(0, 1);
    while (b.size() > 1 && b.startsWith(u'0'))
        b.remove(0, 1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // With equal lengths, text order is numeric order. "010" against "9" is already settled above:
    // it shrinks to "10", which is longer and so larger.
    return a.compare(b);
}

bool onlyZeros(const std::vector<Token> &tokens, size_t from)
{
    for (size_t i = from; i < tokens.size(); ++i) {
        if (tokens[i].kind != TokenKind::Number || compareNumbers(tokens[i].text, QStringLiteral("0")) != 0)
            return false;
    }
    return true;
}

} // namespace

std::vector<AppcastItem> AppcastParser::parse(const QByteArray &data)
{
    QXmlStreamReader xml(data);
    std::vector<AppcastItem> items;
    // Empty input has no start element and ends here too.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("rss"))
        throw AppcastError("the update feed is not an RSS document");
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("channel")) {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("item")) {
                xml.skipCurrentElement();
                continue;
            }
            AppcastItem item = readItem(xml);
            // An item that fails this test is left out silently; it does not make the whole feed
            // fail.
            if (!item.version.isEmpty() && isWebUrl(item.url))
                items.push_back(std::move(item));
        }
    }
    // A syntax error makes readNextStartElement return false, so the loops above end as if the
    // feed were complete. Without this check a truncated feed would pass as a shorter list.
    if (xml.hasError())
        throw AppcastError(QStringLiteral("the update feed is malformed: %1 (line %2)")
                               .arg(xml.errorString())
                               .arg(xml.lineNumber())
                               .toStdString());
    return items;
}

std::optional<AppcastItem> AppcastParser::newestFor(const QByteArray &xml, const QString &platformOs)
{
    std::optional<AppcastItem> newest;
    for (AppcastItem &item : parse(xml)) {
        if (!isForPlatform(item, platformOs))
            continue;
        // Strictly greater, so among equal versions the first in feed order is kept.
        if (!newest || compareVersions(item.version, newest->version) > 0)
            newest = std::move(item);
    }
    return newest;
}

bool AppcastParser::isForPlatform(const AppcastItem &item, const QString &platformOs)
{
    const QString os = item.os.isEmpty() ? QStringLiteral("windows") : item.os.toLower();
    const QString ours = platformOs.toLower();
    // The item's system may be a whole name or a prefix that ends at a dash: "linux" fits
    // "linux-x64", while "lin" and "linux-arm64" do not.
    return os == ours || ours.startsWith(os + u'-');
}

int AppcastParser::compareVersions(const QString &a, const QString &b)
{
    const std::vector<Token> ta = tokenize(a);
    const std::vector<Token> tb = tokenize(b);
    const size_t common = std::min(ta.size(), tb.size());
    for (size_t i = 0; i < common; ++i) {
        const Token &x = ta[i];
        const Token &y = tb[i];
        if (x.kind != y.kind)
            return x.kind == TokenKind::Number ? 1 : -1; // "1.0.1" is newer than "1.0.b"
        const int c = x.kind == TokenKind::Number ? compareNumbers(x.text, y.text) : x.text.compare(y.text);
        if (c != 0)
            return c < 0 ? -1 : 1;
    }
    if (ta.size() == tb.size())
        return 0;
    const bool aLonger = ta.size() > tb.size();
    const std::vector<Token> &longer = aLonger ? ta : tb;
    // "1.0" against "1.0.0" leaves only a "0", so they are equal.
    if (onlyZeros(longer, common))
        return 0;
    // More numbers make a later version; letters make a pre-release of the shorter one.
    const bool longerIsNewer = longer[common].kind == TokenKind::Number;
    // For "1.0b1" against "1.0" the rest starts with "b", so the longer one is older; it is a, and
    // the result is -1. For "1.0" against "1.0.1" the longer one is newer; it is b, and the result
    // is again -1.
    return (longerIsNewer == aLonger) ? 1 : -1;
}

} // namespace corvane
