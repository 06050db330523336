#pragma once

#include <QDialog>
#include <QUrl>

#include <optional>

namespace corvane {

// The built-in updater's questions: an available update (version, what's new, Download/Later) and
// a verified download (Open/Later). Accepted means Download or Open.
class UpdateDialog : public QDialog
{
    Q_OBJECT

public:
    static UpdateDialog *offer(const QString &version, const QString &currentVersion,
                               const std::optional<QUrl> &releaseNotes, QWidget *parent);
    static UpdateDialog *downloaded(QWidget *parent);

private:
    UpdateDialog(const QString &text, const std::optional<QUrl> &link, const QString &acceptKey, QWidget *parent);
};

} // namespace corvane
