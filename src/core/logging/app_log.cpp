#include "core/logging/app_log.h"

#include "core/logging/log_redaction.h"
#include "core/logging/rotating_log_file.h"
#include "core/utils/text_utils.h"

#include <QMutexLocker>
#include <QRecursiveMutex>

#include <deque>
#include <memory>

namespace corvane {

namespace {

struct LogState
{
    // Recursive: a warning Qt itself prints while the file is read or written comes back into the
    // handler on the same thread.
    QRecursiveMutex mutex;
    bool installed = false;
    QtMessageHandler previous = nullptr;
    std::unique_ptr<RotatingLogFile> file;
    std::deque<QString> problems;
};

LogState &state()
{
    static LogState s;
    return s;
}

const char *levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    return "?";
}

// ErrorHandler reports every failure it turns into an AppException under this category; those are
// the "last errors" of a report even though they are not warnings.
bool isProblem(QtMsgType type, const char *category)
{
    return type >= QtWarningMsg || (category && qstrcmp(category, "corvane.errors") == 0);
}

thread_local bool t_handling = false;

void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Redacted before it is cut, so a secret cut in half is still found whole.
    const QString safe = TextUtils::capped(LogRedaction::redact(message), AppLog::maxMessageLength);
    LogState &s = state();
    QtMessageHandler previous = nullptr;
    {
        QMutexLocker guard(&s.mutex);
        previous = s.previous;
        // A message raised by the file handling itself goes only to the usual output.
        if (!t_handling && (s.file || isProblem(type, context.category))) {
            t_handling = true;
            const QString line = AppLog::formatLine(type, context.category, safe, QDateTime::currentDateTimeUtc());
            if (s.file)
                s.file->write(line.toUtf8());
            if (isProblem(type, context.category)) {
                s.problems.push_back(line);
                while (s.problems.size() > size_t(AppLog::keptProblems))
                    s.problems.pop_front();
            }
            t_handling = false;
        }
    }
    if (previous)
        previous(type, context, safe);
}

} // namespace

void AppLog::install(const QString &folder)
{
    LogState &s = state();
    {
        QMutexLocker guard(&s.mutex);
        if (!folder.isEmpty() && (!s.file || s.file->folder() != folder))
            s.file = std::make_unique<RotatingLogFile>(folder);
        s.installed = true;
    }
    // Installed again each time: something else (a test framework) may have put its own handler
    // in front since; that one is then passed the redacted messages.
    const QtMessageHandler previous = qInstallMessageHandler(handle);
    if (previous != handle) {
        QMutexLocker guard(&s.mutex);
        s.previous = previous;
    }
}

void AppLog::uninstall()
{
    LogState &s = state();
    QtMessageHandler previous = nullptr;
    {
        QMutexLocker guard(&s.mutex);
        if (!s.installed)
            return;
        s.installed = false;
        previous = s.previous;
        s.previous = nullptr;
        s.file.reset();
        s.problems.clear();
    }
    qInstallMessageHandler(previous);
}

QString AppLog::folder()
{
    QMutexLocker guard(&state().mutex);
    return state().file ? state().file->folder() : QString();
}

QStringList AppLog::tail(int count)
{
    QMutexLocker guard(&state().mutex);
    return state().file ? state().file->tail(count) : QStringList();
}

QStringList AppLog::recentProblems()
{
    QMutexLocker guard(&state().mutex);
    return QStringList(state().problems.begin(), state().problems.end());
}

QString AppLog::formatLine(QtMsgType type, const char *category, const QString &message, const QDateTime &when)
{
    QString text = message;
    // One entry per line keeps the file readable with grep; continuation lines are indented.
    text.replace(u'\n', QStringLiteral("\n    "));
    return QStringLiteral("%1 %2 %3: %4")
        .arg(when.toUTC().toString(Qt::ISODateWithMs), QString::fromLatin1(levelName(type)),
             QString::fromLatin1(category && *category ? category : "default"), text);
}

} // namespace corvane
