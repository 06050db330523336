#include "app/update/dialog_update_prompt.h"

#include "app/update/update_dialog.h"
#include "core/localization/app_localization.h"
#include "core/package_info/package_info_manager.h"

#include <QCoroSignal>
#include <QDesktopServices>
#include <QMessageBox>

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
    co_return co_await ask(UpdateDialog::offer(offer.displayVersion, info.version, offer.releaseNotesLink, m_window));
}

QCoro::Task<> DialogUpdatePrompt::offerToOpen(QString filePath)
{
    if (co_await ask(UpdateDialog::downloaded(m_window)))
        QDesktopServices::openUrl(QUrl::fromLocalFile(filePath));
}

void DialogUpdatePrompt::showUpdateFailed(QString messageKey)
{
    auto *box = new QMessageBox(QMessageBox::Warning, AppLocalization::translate(QStringLiteral("update.title")),
                                AppLocalization::translate(messageKey), QMessageBox::Ok, m_window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace corvane
