#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Files that hold the user's secrets or sealed secrets (the data key, the preferences store with the
// sealed session). On Linux a file is readable by others the moment it exists with a wider mode, so
// such files are never created wider and tightened later: they are born owner-only. On Windows the
// per-user profile's own access list already keeps other users out, and these only create.
namespace corvane::platform {

// Creates `folder` and every missing folder above it, the new ones owner-only (0700); `folder`
// itself is narrowed to 0700 when it exists wider. Throws PlatformError.
void makeOwnerOnlyFolder(const QString &folder);

// Replaces `path` with `content` as one step: a new file under a temporary name in the same folder,
// owner-only (0600) from its creation, written, flushed to disk and renamed over `path`. A reader
// sees the old content or the new, never a part, and no other user can open it at any moment.
// `created` (tests) is called with the temporary file's path right after its creation, before a
// byte is written. Throws PlatformError; nothing is left behind then.
void writeOwnerOnlyFile(const QString &path, const QByteArray &content,
                        const std::function<void(const QString &)> &created = {});

// For a store another component writes (QSettings replaces its file atomically and keeps the
// existing file's rights): the folder owner-only, and the file created empty owner-only or, if it
// exists wider, narrowed to 0600. Throws PlatformError.
void restrictToOwner(const QString &path);

} // namespace corvane::platform
