#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace corvane {

// The program's log: every message of every category, after LogRedaction, goes on to the usual
// output (stderr, the system's debug log) and, once a folder is given, to a RotatingLogFile there,
// one line each with its UTC time stamp, level and category. The latest warnings and errors are
// also kept in memory for the diagnostics report.
class AppLog
{
public:
    // Installs the message handler (again, if another one replaced it). Without a folder only the redaction and the
    // memory of recent problems apply. The log file's own failures are not logged (they would
    // recurse): a folder that cannot be written just means no file.
    static void install(const QString &folder = {});
    // Back to the handler that was there before install() (tests).
    static void uninstall();

    // The folder of the log file, empty when there is none.
    static QString folder();
    // The last `count` lines of the log file (all kept files), oldest first.
    static QStringList tail(int count);
    // The latest warnings, criticals and reported errors, oldest first (at most `keptProblems`).
    static QStringList recentProblems();

    static QString formatLine(QtMsgType type, const char *category, const QString &message, const QDateTime &when);

    static constexpr int keptProblems = 20;
    // A message past this length (a server's error page quoted whole) is cut in the log.
    static constexpr qsizetype maxMessageLength = 8000;
};

} // namespace corvane
