#pragma once

#include "http_reply.h"

#include <QByteArray>
#include <QString>

namespace corvane::devserver {

struct DevRequest;

// The update feed under /updates/: "appcast.xml" and, when a test release is published, its
// payload. The test release is a small text file (not an installer) of a version above the
// client's, signed with the data folder's Ed25519 key, so the client's update prompt, download
// and signature check run end to end against this server.
class UpdateFeed
{
public:
    // `signingSeed`: the 32-byte Ed25519 private key of the data folder.
    UpdateFeed(QByteArray signingSeed, bool publishTestRelease);

    HttpReply handle(const DevRequest &request) const;

    // The public half of a seed, 32 raw bytes; empty when the seed is no key.
    static QByteArray publicKeyOf(const QByteArray &signingSeed);
    // Ed25519 signature (64 raw bytes) of `message`; empty on failure.
    static QByteArray sign(const QByteArray &signingSeed, const QByteArray &message);

    static QString testReleaseVersion();
    static QString testReleaseDisplayVersion();
    static QByteArray testReleasePayload();
    static QString testReleaseFileName();

private:
    QByteArray feed(const QString &base) const;

    QByteArray m_signingSeed;
    bool m_publishTestRelease = false;
};

} // namespace corvane::devserver
