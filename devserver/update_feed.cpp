#include "update_feed.h"

#include "dev_request.h"

#include <QXmlStreamWriter>

#include <openssl/evp.h>

#include <memory>

namespace corvane::devserver {

namespace {

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

KeyPtr privateKey(const QByteArray &seed)
{
    if (seed.size() != 32)
        return KeyPtr(nullptr, &EVP_PKEY_free);
    return KeyPtr(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr,
                                               reinterpret_cast<const unsigned char *>(seed.constData()), 32),
                  &EVP_PKEY_free);
}

} // namespace

UpdateFeed::UpdateFeed(QByteArray signingSeed, bool publishTestRelease)
    : m_signingSeed(std::move(signingSeed))
    , m_publishTestRelease(publishTestRelease)
{
}

QByteArray UpdateFeed::publicKeyOf(const QByteArray &signingSeed)
{
    const KeyPtr key = privateKey(signingSeed);
    QByteArray out(32, Qt::Uninitialized);
    size_t size = 32;
    if (!key || EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char *>(out.data()), &size) != 1 ||
        size != 32)
        return {};
    return out;
}

QByteArray UpdateFeed::sign(const QByteArray &signingSeed, const QByteArray &message)
{
    const KeyPtr key = privateKey(signingSeed);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!key || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return {};
    QByteArray out(64, Qt::Uninitialized);
    size_t size = 64;
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &size,
                       reinterpret_cast<const unsigned char *>(message.constData()), size_t(message.size())) != 1 ||
        size != 64)
        return {};
    return out;
}

QString UpdateFeed::testReleaseVersion()
{
    // One minor version above the client built in the same tree, same build number.
    return QStringLiteral("%1.%2.0.%3")
        .arg(CORVANE_VERSION_MAJOR)
        .arg(CORVANE_VERSION_MINOR + 1)
        .arg(QStringLiteral(CORVANE_BUILD_NUMBER));
}

QString UpdateFeed::testReleaseDisplayVersion()
{
    return QStringLiteral("%1.%2.0").arg(CORVANE_VERSION_MAJOR).arg(CORVANE_VERSION_MINOR + 1);
}

QByteArray UpdateFeed::testReleasePayload()
{
    return QStringLiteral("Corvane %1, a test release of the development server.\n"
                          "It is no installer: it exists so that the update prompt, the download and the "
                          "signature check can be tried.\n")
        .arg(testReleaseDisplayVersion())
        .toUtf8();
}

QString UpdateFeed::testReleaseFileName()
{
    return QStringLiteral("corvane-%1-test-release.txt").arg(testReleaseDisplayVersion());
}

HttpReply UpdateFeed::handle(const DevRequest &request) const
{
    if (request.path.endsWith(QLatin1String("/appcast.xml"))) {
        HttpReply r;
        r.contentType = "application/rss+xml";
        // The enclosure points back at this server, on the address the client used.
        const QString host = request.host.isEmpty() ? QStringLiteral("127.0.0.1") : QString::fromLatin1(request.host);
        r.body = feed(QStringLiteral("http://%1%2").arg(host, request.path.chopped(int(qstrlen("appcast.xml")))));
        return r;
    }
    if (m_publishTestRelease && request.path.endsWith(u'/' + testReleaseFileName())) {
        HttpReply r;
        r.contentType = "text/plain; charset=utf-8";
        r.body = testReleasePayload();
        return r;
    }
    return HttpReply::error(404, QStringLiteral("notFound"), QStringLiteral("No such file in the update feed"));
}

QByteArray UpdateFeed::feed(const QString &base) const
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    const QString sparkle = QStringLiteral("http://www.andymatuschak.org/xml-namespaces/sparkle");
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeNamespace(sparkle, QStringLiteral("sparkle"));
    xml.writeStartElement(QStringLiteral("rss"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("channel"));
    xml.writeTextElement(QStringLiteral("title"), QStringLiteral("Corvane development feed"));
    const QByteArray payload = testReleasePayload();
    const QByteArray signature = sign(m_signingSeed, payload);
    // Without a usable key no release is offered: an unsigned item would only be refused.
    if (m_publishTestRelease && !signature.isEmpty()) {
        xml.writeStartElement(QStringLiteral("item"));
        xml.writeTextElement(QStringLiteral("title"), QStringLiteral("Corvane %1").arg(testReleaseDisplayVersion()));
        xml.writeTextElement(sparkle, QStringLiteral("version"), testReleaseVersion());
        xml.writeTextElement(sparkle, QStringLiteral("shortVersionString"), testReleaseDisplayVersion());
        xml.writeEmptyElement(QStringLiteral("enclosure"));
        xml.writeAttribute(QStringLiteral("url"), base + testReleaseFileName());
        xml.writeAttribute(QStringLiteral("length"), QString::number(payload.size()));
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("text/plain"));
        xml.writeAttribute(sparkle, QStringLiteral("os"), QStringLiteral("linux-x64"));
        xml.writeAttribute(sparkle, QStringLiteral("edSignature"), QString::fromLatin1(signature.toBase64()));
        xml.writeEndElement(); // item
    }
    xml.writeEndElement(); // channel
    xml.writeEndElement(); // rss
    xml.writeEndDocument();
    return out;
}

} // namespace corvane::devserver
