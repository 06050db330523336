#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <optional>

namespace corvane {

struct UpdateOffer
{
    QString version;        // the feed's sparkle:version
    QString displayVersion; // sparkle:shortVersionString, else the version
    std::optional<QUrl> releaseNotesLink;

    bool operator==(const UpdateOffer &) const = default;
};

// The user side of the built-in updater; the UI layer implements it.
class UpdatePrompt
{
public:
    virtual ~UpdatePrompt() = default;

    // Answers true when the user chose to download the update now.
    virtual QCoro::Task<bool> offerUpdate(UpdateOffer offer) = 0;
    // A verified download is at `filePath`: offer to open it (opening is the prompt's business).
    virtual QCoro::Task<> offerToOpen(QString filePath) = 0;
    // The download the user asked for was refused or failed; `messageKey` is a translation key.
    virtual void showUpdateFailed(QString messageKey) = 0;
};

} // namespace corvane
