/*
 * Draws profile pictures on demand and serves them as PNG. A request path is matched against the
 * picture pattern, then against the link its user really carries, and only then drawn. Finished
 * pictures are kept by path, so later requests skip both the user lookup and the drawing.
 */
#include "avatar_images.h"

#include "dev_request.h"
#include "user_store.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

namespace corvane::devserver {

namespace {

// Adding or removing a colour changes the divisor in draw() and so recolours most users.
const QRgb backgrounds[] = {0xFF3F51B5, 0xFF00897B, 0xFF8E24AA, 0xFFD81B60,
                            0xFF5D4037, 0xFF1E88E5, 0xFF43A047, 0xFFF4511E};

HttpReply notFound()
{
    return HttpReply::error(404, QStringLiteral("notFound"), QStringLiteral("No such profile picture"));
}

} // namespace

QByteArray AvatarImages::draw(const QString &initials, qint64 userId, int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    // User 10 gets colour 10 % 8 = 2. The id must not be negative, since % keeps the sign.
    image.fill(QColor::fromRgb(backgrounds[userId % qint64(std::size(backgrounds))]));
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        QFont font;
        // Two fifths of the side: 64 px for the full size, 19 px for the mini one.
        font.setPixelSize(size * 2 / 5);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(image.rect(), Qt::AlignCenter, initials);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

HttpReply AvatarImages::handle(const DevRequest &request)
{
    if (request.method != "GET")
        return HttpReply::error(405, QStringLiteral("methodNotAllowed"), QStringLiteral("Pictures take GET only"));
    // Twelve digits at most, so the id always fits a qint64.
    static const QRegularExpression pattern(QStringLiteral("^/avatars/(\\d{1,12})(-mini)?\\.png$"));
    const QRegularExpressionMatch match = pattern.match(request.path);
    if (!match.hasMatch())
        return notFound();
    auto cached = m_drawn.constFind(request.path);
    if (cached == m_drawn.constEnd()) {
        const auto user = m_users.byId(match.captured(1).toLongLong());
        const bool mini = match.hasCaptured(2);
        // The whole path must equal the user's link. "/avatars/007.png" parses to id 7 but is
        // refused if that user's link is "/avatars/7.png", which also keeps such spellings out of
        // the cache.
        if (!user || (mini ? user->pictureMini : user->picture) != request.path)
            return notFound();
        const QString initials = user->firstNameEn.left(1) + user->lastNameEn.left(1);
        cached = m_drawn.insert(request.path, draw(initials.toUpper(), user->id, mini ? miniSize : fullSize));
    }
    HttpReply reply;
    reply.contentType = "image/png";
    reply.body = *cached;
    return reply;
}

} // namespace corvane::devserver
