#pragma once

#include <QDialog>
#include <QUrl>

#include <optional>

namespace corvane {

// The built-in updater's questions: an available update (version, what's new, Download/Later) and
// a verified download (Open or Install/Later). Accepted means Download, Open or Install.
class UpdateDialog : public QDialog
{
    Q_OBJECT

public:
    static UpdateDialog *offer(const QString &version, const QString &currentVersion,
                               const std::optional<QUrl> &releaseNotes, QWidget *parent);
    // `installs`: accepting starts the installer (and the program exits) rather than opening the file.
    static UpdateDialog *downloaded(bool installs, QWidget *parent);

private:
    UpdateDialog(const QString &text, const std::optional<QUrl> &link, const QString &acceptKey, QWidget *parent);
};

} // namespace corvane
