/*
 * Serves an appcast XML and the test release files it points to, signed with an Ed25519 key
 * derived from a seed. The constructor reads and signs the MSI once, while the text payload is
 * generated and signed again whenever the feed is built. handle picks the reply by the end of the
 * request path, feed writes the XML, and payload wraps the file bytes. The signature covers the
 * bytes before payload alters them in tamper mode, so the advertised signature then no longer fits
 * the download.
 */
#include "update_feed.h"

#include "dev_request.h"

#include <QFile>
#include <QXmlStreamWriter>

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace corvane::devserver {

namespace {

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

KeyPtr privateKey(const QByteArray &seed)
{
    // A seed of the wrong length gives a null key, which publicKeyOf and sign turn into an empty
    // result.
    if (seed.size() != 32)
        return KeyPtr(nullptr, &EVP_PKEY_free);
    return KeyPtr(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr,
                                               reinterpret_cast<const unsigned char *>(seed.constData()), 32),
                  &EVP_PKEY_free);
}

} // namespace

UpdateFeed::UpdateFeed(QByteArray signingSeed, bool publishTestRelease, const QString &msiPath, bool tamper)
    : m_signingSeed(std::move(signingSeed))
    , m_publishTestRelease(publishTestRelease)
    , m_tamper(tamper)
{
    // The path is ignored when no test release is published, so an unreadable file then causes no
    // exception.
    if (!publishTestRelease || msiPath.isEmpty())
        return;
    QFile file(msiPath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("the test release %1 cannot be read: %2").arg(msiPath, file.errorString()).toStdString());
    m_msi = file.readAll();
    // Uses the member because the parameter has been moved from. If signing fails the signature
    // stays empty and feed leaves the Windows item out.
    m_msiSignature = sign(m_signingSeed, m_msi);
}

QByteArray UpdateFeed::publicKeyOf(const QByteArray &signingSeed)
{
    const KeyPtr key = privateKey(signingSeed);
    QByteArray out(32, Qt::Uninitialized);
    // Goes in as the buffer's capacity and comes back as the number of bytes written, hence the
    // check afterwards.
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
    // Ed25519 hashes internally, so no digest is named here and the message has to be signed in
    // one call rather than in updates.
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

// The text must come out the same on each call: feed signs one copy and handle serves another.
// Anything variable in it, such as a time, would break the signature.
QByteArray UpdateFeed::testReleasePayload()
{
    return QStringLiteral("Corvane %1, a test release of the development server.\n"
                          "It is no installer: it exists so that the update prompt, the download and the "
                          "signature check can be tried.\n")
        .arg(testReleaseDisplayVersion())
        .toUtf8();
}

// feed puts this name into the enclosure URL and handle matches request paths against it, so both
// have to take it from here. The MSI name below works the same way.
QString UpdateFeed::testReleaseFileName()
{
    return QStringLiteral("corvane-%1-test-release.txt").arg(testReleaseDisplayVersion());
}

QString UpdateFeed::testReleaseMsiFileName()
{
    return QStringLiteral("corvane-%1-test-release.msi").arg(testReleaseDisplayVersion());
}

HttpReply UpdateFeed::payload(const QByteArray &body, const QByteArray &contentType) const
{
    HttpReply r;
    r.contentType = contentType;
    r.body = body;
    if (m_tamper && !r.body.isEmpty()) {
        // Flips the lowest bit of the middle byte in the reply's own copy: with 101 bytes, index
        // 50 changes, for instance from 0x41 to 0x40. The size stays the same, so the length in
        // the feed still matches and the signature is what fails. An empty body has no byte to
        // change.
        const qsizetype middle = r.body.size() / 2;
        r.body[middle] = char(r.body[middle] ^ 0x01);
        r.note.insert(QStringLiteral("tampered"), true);
    }
    return r;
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
    // The leading slash makes the whole last path segment match, not just the end of a longer
    // name.
    if (m_publishTestRelease && request.path.endsWith(u'/' + testReleaseFileName()))
        return payload(testReleasePayload(), "text/plain; charset=utf-8");
    if (m_publishTestRelease && !m_msi.isEmpty() && request.path.endsWith(u'/' + testReleaseMsiFileName()))
        return payload(m_msi, "application/x-msi");
    return HttpReply::error(404, QStringLiteral("notFound"), QStringLiteral("No such file in the update feed"));
}

QByteArray UpdateFeed::feed(const QString &base) const
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    const QString sparkle = QStringLiteral("http://www.andymatuschak.org/xml-namespaces/sparkle");
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    // No element is open yet, so the declaration lands on the rss element that follows. The
    // version, os and signature entries below need this prefix.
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
        // The attributes that follow belong to this empty element. It needs no end call, so the
        // next writeEndElement closes the item.
        xml.writeEmptyElement(QStringLiteral("enclosure"));
        xml.writeAttribute(QStringLiteral("url"), base + testReleaseFileName());
        // Size and signature come from the same byte array, so they describe one and the same
        // payload.
        xml.writeAttribute(QStringLiteral("length"), QString::number(payload.size()));
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("text/plain"));
        xml.writeAttribute(sparkle, QStringLiteral("os"), QStringLiteral("linux-x64"));
        xml.writeAttribute(sparkle, QStringLiteral("edSignature"), QString::fromLatin1(signature.toBase64()));
        xml.writeEndElement(); // item
    }
    // Non-empty only when the constructor has read and signed an MSI. This item does not depend on
    // the Linux one; a feed with neither is still a complete document with an empty channel.
    if (m_publishTestRelease && !m_msiSignature.isEmpty()) {
        xml.writeStartElement(QStringLiteral("item"));
        xml.writeTextElement(QStringLiteral("title"), QStringLiteral("Corvane %1").arg(testReleaseDisplayVersion()));
        xml.writeTextElement(sparkle, QStringLiteral("version"), testReleaseVersion());
        xml.writeTextElement(sparkle, QStringLiteral("shortVersionString"), testReleaseDisplayVersion());
        xml.writeEmptyElement(QStringLiteral("enclosure"));
        xml.writeAttribute(QStringLiteral("url"), base + testReleaseMsiFileName());
        xml.writeAttribute(QStringLiteral("length"), QString::number(m_msi.size()));
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("application/x-msi"));
        xml.writeAttribute(sparkle, QStringLiteral("os"), QStringLiteral("windows-x64"));
        xml.writeAttribute(sparkle, QStringLiteral("edSignature"), QString::fromLatin1(m_msiSignature.toBase64()));
        xml.writeEndElement(); // item
    }
    xml.writeEndElement(); // channel
    xml.writeEndElement(); // rss
    xml.writeEndDocument();
    return out;
}

} // namespace corvane::devserver
