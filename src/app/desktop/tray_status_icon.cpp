/*
 * Keeps a system tray icon in step with the application's state and offers a menu to bring the
 * window back or save a diagnostics report. Each state from ShellStatus goes through lookOf(),
 * which reduces it to a dot colour and a tooltip, and then apply(), which hands both to the tray
 * and remembers them in m_look. ShellStatus must be obtainable from the Registry when this object
 * is built.
 */
#include "app/desktop/tray_status_icon.h"

#include "app/diagnostics/diagnostics_report_writer.h"
#include "core/localization/app_localization.h"
#include "core/registry/registry.h"
#include "features/general/connection_data_view_mapper.h"
#include "features/general/shell_status.h"
#include "features/general/undefined_text.h"
#include "ui_kit/theme/app_colors.h"
#include "ui_kit/theme/app_icon.h"

#include <QApplication>
#include <QFileDialog>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QRegularExpression>
#include <QSystemTrayIcon>
#include <QTextDocument>
#include <QWidget>

Q_LOGGING_CATEGORY(lcTray, "corvane.tray")

namespace corvane {

namespace {
// Built on the first call and then shared, so the image is not touched during static
// initialisation, before the application object exists.
const ui::AppIcon &appIcon()
{
    static const ui::AppIcon icon(QStringLiteral("assets/visual/images/app_icon.svg"));
    return icon;
}

// Takes a translation key, not a text. The translated title and the value are put into a
// translated pattern, so each language sets its own order and punctuation.
QString trayDetail(const char *titleKey, const QString &value)
{
    return AppLocalization::translate(
        QStringLiteral("tray.detail"),
        {{QStringLiteral("title"), AppLocalization::translate(QString::fromLatin1(titleKey))},
         {QStringLiteral("value"), value}});
}

// Tray hosts may read the tooltip as markup (the status-notifier description allows it, and Qt's own
// tooltip guesses), and the address and place come from the server. A text that markup could change
// (a tag, an entity) goes as escaped rich text, which every reading shows as the very text written;
// any other text, "Trinidad & Tobago" included, reads the same either way and goes as it is.
QString toolTipText(const QString &plain)
{
    // Matches any "<", or an "&" that runs into a name or number closed by ";", such as "&amp;" or
    // "&#39;". "R&D" has no ";" and does not match.
    static const QRegularExpression markup(QStringLiteral(R"(<|&(#\d+|#[xX][0-9a-fA-F]+|\w+);)"));
    return plain.contains(markup) ? Qt::convertFromPlainText(plain, Qt::WhiteSpaceNormal) : plain;
}

QPixmap iconPixmap(const std::optional<QColor> &dot, int size)
{
    QPixmap pixmap = appIcon().pixmap(std::nullopt, size);
    if (!dot || pixmap.isNull())
        return pixmap;
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The dot sits on the shield's lower right corner with a white rim, so a red dot still
    // stands out on the red shield.
    const qreal diameter = size * 0.5;
    // At size 16 the white disc is 8 wide and the rim 1.12, leaving a coloured dot of 5.76. The
    // minimum of 1 matters only below size 15.
    const qreal rim = qMax(1.0, size * 0.07);
    const QRectF box(size - diameter, size - diameter, diameter, diameter);
    p.setPen(Qt::NoPen);
    p.setBrush(ui::colors().white);
    p.drawEllipse(box);
    p.setBrush(*dot);
    p.drawEllipse(box.adjusted(rim, rim, -rim, -rim));
    return pixmap;
}
} // namespace

TrayStatusIcon::TrayStatusIcon(QWidget *window, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_tray(new QSystemTrayIcon(this))
    , m_menu(new QMenu(window))
{
    QAction *open = m_menu->addAction(AppLocalization::translate(QStringLiteral("tray.open")));
    connect(open, &QAction::triggered, this, &TrayStatusIcon::showWindow);
    QAction *diagnostics = m_menu->addAction(AppLocalization::translate(QStringLiteral("tray.saveDiagnostics")));
    diagnostics->setObjectName(QStringLiteral("saveDiagnostics"));
    connect(diagnostics, &QAction::triggered, this, &TrayStatusIcon::saveDiagnostics);
    // The tray icon does not take ownership of the menu; it is a child of the window and is
    // deleted with it.
    m_tray->setContextMenu(m_menu);
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Other reasons, such as the context click that opens the menu, must not bring up the
        // window. A double click may report both reasons, which only repeats showWindow().
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            showWindow();
    });
    // Gives the icon a picture and a tooltip before it is shown; states from the subscription
    // below then replace this signed-out look.
    apply(lookOf(std::nullopt));
    m_subscription = Registry::instance().get<ShellStatus>()->states().subscribe(
        [this](const std::optional<GeneralState> &state) { apply(lookOf(state)); });
    m_tray->show();
}

TrayStatusIcon::~TrayStatusIcon()
{
    // The subscribed callback holds a bare pointer to this object, so it must not be called once
    // the object is gone.
    m_subscription.cancel();
}

// No state means nobody is signed in: the plain icon without a dot. A state without device data
// means still connecting, with a grey dot. Otherwise the status sets the colour and the first
// tooltip line, and address and place lines follow only when connection data is present.
TrayStatusIcon::Look TrayStatusIcon::lookOf(const std::optional<GeneralState> &state)
{
    if (!state)
        return {std::nullopt, AppLocalization::translate(QStringLiteral("tray.notSignedIn"))};
    if (!state->deviceConnectionData)
        return {ui::colors().stateGrey,
                AppLocalization::translate(QStringLiteral("generalScreen.connectingToTheServer"))};
    const domain::DeviceConnectionData &data = *state->deviceConnectionData;
    QStringList lines{ConnectionDataViewMapper::statusDescription(data)};
    if (data.connectionData) {
        lines << trayDetail("generalScreen.ipTitle", data.connectionData->ip)
              << trayDetail("generalScreen.locationTitle",
                            UndefinedText::textOf(ConnectionDataViewMapper::locationText(data.connectionData)));
    }
    return {ConnectionDataViewMapper::color(data, ui::colors()), lines.join(u'\n')};
}

QIcon TrayStatusIcon::iconFor(const std::optional<QColor> &dot)
{
    QIcon icon;
    // Each size is drawn on its own, so the dot and its rim are worked out for that size instead
    // of being scaled with the picture.
    for (int size : {16, 22, 24, 32, 48, 64})
        icon.addPixmap(iconPixmap(dot, size));
    return icon;
}

void TrayStatusIcon::apply(const Look &look)
{
    // Must be worked out before m_look is overwritten. The null check covers the first call, where
    // an absent dot may equal the initial one though no icon is set yet. The tooltip is set
    // regardless, because the address can change while the colour stays.
    const bool iconChanged = look.dot != m_look.dot || m_tray->icon().isNull();
    m_look = look;
    if (iconChanged)
        m_tray->setIcon(iconFor(look.dot));
    m_tray->setToolTip(toolTipText(look.toolTip));
}

void TrayStatusIcon::showWindow()
{
    if (!m_window)
        return;
    // show() alone would leave a minimised window minimised, while showNormal() on any other would
    // undo a maximised state.
    if (m_window->isMinimized())
        m_window->showNormal();
    else
        m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void TrayStatusIcon::saveDiagnostics()
{
    const QString path =
        QFileDialog::getSaveFileName(m_window, AppLocalization::translate(QStringLiteral("tray.saveDiagnosticsTitle")),
                                     DiagnosticsReportWriter::suggestedPath(QDateTime::currentDateTimeUtc()),
                                     AppLocalization::translate(QStringLiteral("tray.diagnosticsFiles")));
    // An empty path means the user cancelled the dialog, which is neither saved nor reported as a
    // failure.
    if (path.isEmpty())
        return;
    // A failed write arrives as an exception. It is caught here, logged and shown to the user,
    // because Qt does not support exceptions leaving a slot.
    try {
        DiagnosticsReportWriter(m_journal).write(path);
        qCInfo(lcTray).noquote() << "diagnostics saved to" << path;
        m_tray->showMessage(
            QApplication::applicationDisplayName(),
            AppLocalization::translate(QStringLiteral("tray.diagnosticsSaved"), {{QStringLiteral("path"), path}}));
    } catch (const std::exception &e) {
        qCWarning(lcTray).noquote() << "saving the diagnostics failed:" << e.what();
        QMessageBox::warning(m_window, QApplication::applicationDisplayName(),
                             AppLocalization::translate(QStringLiteral("tray.diagnosticsFailed"),
                                                        {{QStringLiteral("reason"), QString::fromUtf8(e.what())}}));
    }
}

} // namespace corvane
