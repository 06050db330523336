#pragma once

#include "http_reply.h"

#include <QByteArray>
#include <QString>

namespace corvane::devserver {

struct DevRequest;

// The update feed under /updates/: "windows/appcast.xml" (any path ending in "appcast.xml") and, when a
// test release is published, its payloads, one version above the client's and signed with the data
// folder's Ed25519 key, so the client's update prompt, download and signature check run end to end
// against this server. For Linux clients the payload is a small text file (no installer); for Windows
// clients it is the MSI given on the command line, when one is (read and signed at start). With
// `tamper` every payload is served with one byte changed after signing, so a client must refuse it.
class UpdateFeed
{
public:
    // `signingSeed`: the 32-byte Ed25519 private key of the data folder.
    // `msiPath`: the Windows test release, empty for none. Throws std::runtime_error when it cannot be read.
    UpdateFeed(QByteArray signingSeed, bool publishTestRelease, const QString &msiPath = {}, bool tamper = false);

    HttpReply handle(const DevRequest &request) const;

    // The public half of a seed, 32 raw bytes; empty when the seed is no key.
    static QByteArray publicKeyOf(const QByteArray &signingSeed);
    // Ed25519 signature (64 raw bytes) of `message`; empty on failure.
    static QByteArray sign(const QByteArray &signingSeed, const QByteArray &message);

    static QString testReleaseVersion();
    static QString testReleaseDisplayVersion();
    static QByteArray testReleasePayload();
    static QString testReleaseFileName();
    static QString testReleaseMsiFileName();

private:
    QByteArray feed(const QString &base) const;
    HttpReply payload(const QByteArray &body, const QByteArray &contentType) const;

    QByteArray m_signingSeed;
    bool m_publishTestRelease = false;
    bool m_tamper = false;
    QByteArray m_msi;          // empty: no Windows test release
    QByteArray m_msiSignature; // of m_msi as read
};

} // namespace corvane::devserver
