/*
 * Puts the update questions to the user and acts on the answers. Both offers go through ask(),
 * which opens a dialog and suspends the coroutine until it is finished, so the event loop keeps
 * running meanwhile. Once the user agrees, offerToOpen() hands the downloaded file to the platform
 * and, where an installer takes over, ends the program.
 */
#include "app/update/dialog_update_prompt.h"

#include "app/update/update_dialog.h"
#include "core/localization/app_localization.h"
#include "core/package_info/package_info_manager.h"
#include "platform/update_installer.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QLoggingCategory>
#include <QMessageBox>

Q_DECLARE_LOGGING_CATEGORY(lcUpdater)

namespace corvane {

namespace {
QCoro::Task<bool> ask(UpdateDialog *dialog)
{
    auto finished = qCoro(dialog, &QDialog::finished); // before open(): it may finish at once
    dialog->open();
    const int result = co_await std::move(finished);
    co_return result == QDialog::Accepted;
}
} // namespace

DialogUpdatePrompt::DialogUpdatePrompt(QWidget *window)
    : m_window(window)
{
}

QCoro::Task<bool> DialogUpdatePrompt::offerUpdate(UpdateOffer offer)
{
    const AppInfo info = co_await PackageInfoManager::getAppInfo();
    // m_window is read after the wait, and as a QPointer it is null if the window has gone by
    // then.
    co_return co_await ask(UpdateDialog::offer(offer.displayVersion, info.version, offer.releaseNotesLink, m_window));
}

QCoro::Task<> DialogUpdatePrompt::offerToOpen(QString filePath)
{
    // Read before asking because both the dialog and the exit below depend on it.
    const bool installs = platform::updateHandOver() == platform::UpdateHandOver::InstallerThenExit;
    if (!co_await ask(UpdateDialog::downloaded(installs, m_window)))
        co_return;
    try {
        platform::handOverUpdate(filePath);
    } catch (const platform::PlatformError &e) {
        qCWarning(lcUpdater).noquote() << e.text();
        showUpdateFailed(QStringLiteral("update.installFailed"));
        // Returning here keeps the program running when the hand-over failed.
        co_return;
    }
    if (installs) {
        // exit(), not quit(): quit() asks the windows to close first, and the main window only hides.
        qCInfo(lcUpdater).noquote() << "the update's installer was started; the program exits for it";
        QCoreApplication::exit(0);
    }
}

void DialogUpdatePrompt::showUpdateFailed(QString messageKey)
{
    auto *box = new QMessageBox(QMessageBox::Warning, AppLocalization::translate(QStringLiteral("update.title")),
                                AppLocalization::translate(messageKey), QMessageBox::Ok, m_window);
    // open() returns at once, so the box has to outlive this call and delete itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace corvane
