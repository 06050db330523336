/*
 * Builds both update questions as one small dialog: a message, an optional link and two buttons.
 * The static functions pick the translated text and the key of the accept label, then hand over to
 * the private constructor, which does all the widget work. The user's choice comes back as the
 * ordinary accepted or rejected result of QDialog; nothing here downloads or opens a file.
 */
#include "app/update/update_dialog.h"

#include "core/localization/app_localization.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

UpdateDialog *UpdateDialog::offer(const QString &version, const QString &currentVersion,
                                  const std::optional<QUrl> &releaseNotes, QWidget *parent)
{
    const QString text =
        AppLocalization::translate(QStringLiteral("update.available"),
                                   {{QStringLiteral("version"), version}, {QStringLiteral("current"), currentVersion}});
    return new UpdateDialog(text, releaseNotes, QStringLiteral("update.download"), parent);
}

UpdateDialog *UpdateDialog::downloaded(bool installs, QWidget *parent)
{
    return new UpdateDialog(AppLocalization::translate(installs ? QStringLiteral("update.downloadedInstall")
                                                                : QStringLiteral("update.downloaded")),
                            std::nullopt, installs ? QStringLiteral("update.install") : QStringLiteral("update.open"),
                            parent);
}

UpdateDialog::UpdateDialog(const QString &text, const std::optional<QUrl> &link, const QString &acceptKey,
                           QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("UpdateDialog"));
    setWindowTitle(AppLocalization::translate(QStringLiteral("update.title")));
    // The dialog deletes itself once accepted, rejected or closed. It must therefore live on the
    // heap, and a caller must not touch its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *layout = new QVBoxLayout(this);
    auto *message = new QLabel(text, this);
    // The text contains version strings passed in by the caller; as plain text, a "<b>" in one of
    // them is shown literally and not taken as markup.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    layout->addWidget(message);
    if (link) {
        // The feed's address is shown as a link only; it is opened by the system browser.
        auto *notes = new QLabel(this);
        notes->setObjectName(QStringLiteral("releaseNotesLink"));
        notes->setTextFormat(Qt::RichText);
        // Escaping keeps a "&" or a quote in the address from breaking the attribute. Both values
        // go into one arg call, which replaces them in a single pass; with chained calls the "%20"
        // of an encoded address could be taken for a placeholder.
        notes->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                           .arg(link->toString(QUrl::FullyEncoded).toHtmlEscaped(),
                                AppLocalization::translate(QStringLiteral("update.releaseNotes")).toHtmlEscaped()));
        notes->setOpenExternalLinks(true);
        notes->setAccessibleName(AppLocalization::translate(QStringLiteral("update.releaseNotes")));
        layout->addWidget(notes);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const QString laterText = AppLocalization::translate(QStringLiteral("update.later"));
    auto *later = new QPushButton(laterText, this);
    later->setObjectName(QStringLiteral("laterButton"));
    later->setAccessibleName(laterText);
    const QString acceptText = AppLocalization::translate(acceptKey);
    auto *accept = new QPushButton(acceptText, this);
    accept->setObjectName(QStringLiteral("acceptButton"));
    accept->setAccessibleName(acceptText);
    // Pressing Enter accepts the question.
    accept->setDefault(true);
    buttons->addWidget(later);
    buttons->addWidget(accept);
    layout->addLayout(buttons);
    connect(later, &QPushButton::clicked, this, &QDialog::reject);
    connect(accept, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace corvane
