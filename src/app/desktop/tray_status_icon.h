#pragma once

#include "app/diagnostics/status_journal.h"
#include "core/streams/value_stream.h"
#include "features/general/general_state.h"

#include <QColor>
#include <QIcon>
#include <QObject>
#include <QPointer>

#include <optional>

class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace corvane {

// The program's icon in the system tray, which stays while the window is out of sight: its dot
// has the colour of the General screen's ring and its tooltip says the status line with the
// address and location. A click, or "Open" in its menu, brings the window back; "Save diagnostics…"
// writes the report for support. There is no way to quit from it: the program keeps running, as its
// close button does.
class TrayStatusIcon : public QObject
{
    Q_OBJECT

public:
    explicit TrayStatusIcon(QWidget *window, QObject *parent = nullptr);
    ~TrayStatusIcon() override;

    // What the icon shows for the shell's state (nothing: signed out). No dot means the plain,
    // neutral icon.
    struct Look
    {
        std::optional<QColor> dot;
        QString toolTip;

        bool operator==(const Look &) const = default;
    };
    static Look lookOf(const std::optional<GeneralState> &state);
    // The program's icon with the status dot, at the usual tray sizes.
    static QIcon iconFor(const std::optional<QColor> &dot);

    const Look &look() const { return m_look; }
    QSystemTrayIcon *trayIcon() const { return m_tray; }

    // Shows the window and brings it to the front.
    void showWindow();
    // Asks where, then writes the diagnostics report there.
    void saveDiagnostics();
    const StatusJournal &journal() const { return m_journal; }

private:
    void apply(const Look &look);

    QPointer<QWidget> m_window;
    QSystemTrayIcon *m_tray;
    QMenu *m_menu;
    Look m_look;
    Subscription m_subscription;
    // Beside the tray icon because both follow the shell for the whole run.
    StatusJournal m_journal;
};

} // namespace corvane
