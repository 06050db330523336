#pragma once

#include "http_reply.h"

#include <QHash>

namespace corvane::devserver {

struct DevRequest;
class UserStore;

// Profile pictures of the seeded company at "/avatars/<user id>.png" (160 px) and
// "/avatars/<user id>-mini.png" (48 px): the person's initials on a colour of their own. Only the
// links a user actually carries are served; anything else answers 404. Drawn once, then kept.
class AvatarImages
{
public:
    static constexpr int fullSize = 160;
    static constexpr int miniSize = 48;

    explicit AvatarImages(const UserStore &users)
        : m_users(users)
    {
    }

    HttpReply handle(const DevRequest &request);

    // The initials on a square of the user's colour, as PNG.
    static QByteArray draw(const QString &initials, qint64 userId, int size);

private:
    const UserStore &m_users;
    QHash<QString, QByteArray> m_drawn;
};

} // namespace corvane::devserver
