#pragma once

#include "core/auto_update/update_prompt.h"

#include <QPointer>
#include <QWidget>

namespace corvane {

// Asks the user about updates with UpdateDialog over the main window.
class DialogUpdatePrompt : public UpdatePrompt
{
public:
    explicit DialogUpdatePrompt(QWidget *window);

    QCoro::Task<bool> offerUpdate(UpdateOffer offer) override;
    QCoro::Task<> offerToOpen(QString filePath) override;
    void showUpdateFailed(QString messageKey) override;

private:
    QPointer<QWidget> m_window;
};

} // namespace corvane
