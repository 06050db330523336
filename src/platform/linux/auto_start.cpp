/*
 * Switches start at log-on on and off through a desktop entry in the user's autostart folder. The
 * file is the only state: enabling writes it, the query parses it again each time, and disabling
 * removes it. All three find it through entryPath(), so they must be given the same application
 * name. execValue() and unquoteExec() are a pair, and a change to the escaping in one needs its
 * counterpart in the other.
 */
#include "platform/auto_start.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace corvane::platform {

namespace {

QString configHome()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The XDG rules say a relative value is invalid and must be ignored.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
}

QString entryFileName(const QString &appName)
{
    QString name;
    for (const QChar c : appName) {
        const bool safe = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                          c == u'-' || c == u'_' || c == u'.';
        name.append(safe ? c : QChar(u'-'));
    }
    // An empty name would leave only ".desktop", and a leading dot would make the file hidden:
    // ".tool" becomes "app.tool.desktop".
    if (name.isEmpty() || name.startsWith(u'.'))
        name.prepend(QStringLiteral("app"));
    return name + QStringLiteral(".desktop");
}

QString entryPath(const QString &appName)
{
    return configHome() + QStringLiteral("/autostart/") + entryFileName(appName);
}

// The Exec key: the program quoted as one argument (desktop entry quoting), then the string-value
// escaping of the key file format on top of that, and '%' doubled so it is no field code.
QString execValue(const QString &path)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : path) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted.append(u'\\');
        quoted.append(c);
    }
    quoted.append(u'"');
    // The second pass works on the output of the first. A path /opt/a$b is quoted as "/opt/a\$b"
    // and stored as "/opt/a\\$b"; a backslash in the path ends up as four.
    QString value;
    for (const QChar c : quoted) {
        if (c == u'\\')
            value.append(QStringLiteral("\\\\"));
        else if (c == u'%')
            value.append(QStringLiteral("%%"));
        else
            value.append(c);
    }
    return value;
}

// Undoes the passes of execValue() in reverse order and returns the program alone, dropping
// arguments after it. A quote that is never closed gives nullopt.
std::optional<QString> unquoteExec(const QString &value)
{
    // Undo the key-file escaping first.
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // Only doubled characters are folded; a single backslash or percent sign, as in the field
        // code %f, is kept as it stands.
        if (c == u'\\' && i + 1 < value.size() && value.at(i + 1) == u'\\') {
            text.append(u'\\');
            ++i;
        } else if (c == u'%' && i + 1 < value.size() && value.at(i + 1) == u'%') {
            text.append(u'%');
            ++i;
        } else {
            text.append(c);
        }
    }
    if (!text.startsWith(u'"')) {
        // An unquoted program: the first space ends it.
        const qsizetype space = text.indexOf(u' ');
        return space < 0 ? text : text.left(space);
    }
    QString path;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' && i + 1 < text.size()) {
            path.append(text.at(++i));
        } else if (c == u'"') {
            return path;
        } else {
            path.append(c);
        }
    }
    return std::nullopt; // unterminated quote
}

QString sanitizedName(const QString &appName)
{
    // A line break would end the Name line early and turn the rest of the name into a line of its
    // own in the entry.
    QString name = appName;
    name.replace(u'\n', u' ').replace(u'\r', u' ');
    return name;
}

} // namespace

void enableAutoStart(const QString &appName, const QString &executablePath)
{
    if (!QDir::isAbsolutePath(executablePath))
        throw AutoStartError(QStringLiteral("start at log-on: the executable path is not absolute"));
    const QString path = entryPath(appName);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw AutoStartError(QStringLiteral("start at log-on: cannot create the folder of %1").arg(path));

    // QSaveFile writes to a temporary file and puts it in place at commit(), so a failed write
    // leaves an earlier entry intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw AutoStartError(QStringLiteral("start at log-on: cannot write %1: %2").arg(path, file.errorString()));
    // Both values go into one arg() call, so a "%2" inside the application name is not taken for a
    // placeholder.
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=%1\n"
                                         "Exec=%2\n"
                                         "Terminal=false\n"
                                         "Hidden=false\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(sanitizedName(appName), execValue(QDir::fromNativeSeparators(executablePath)));
    // The result needs no check here, because commit() fails after a write error.
    file.write(entry.toUtf8());
    if (!file.commit())
        throw AutoStartError(QStringLiteral("start at log-on: cannot write %1: %2").arg(path, file.errorString()));
}

std::optional<QString> autoStartExecutable(const QString &appName)
{
    const QString path = entryPath(appName);
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw AutoStartError(QStringLiteral("start at log-on: cannot read %1: %2").arg(path, file.errorString()));

    // Other groups, such as desktop actions, can have an Exec key of their own, so keys count only
    // inside the main group.
    bool inEntryGroup = false;
    bool hidden = false;
    std::optional<QString> exec;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            inEntryGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntryGroup || line.startsWith(u'#'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("Exec"))
            exec = unquoteExec(value);
        else if (key == QLatin1String("Hidden") && value == QLatin1String("true"))
            hidden = true;
        else if (key == QLatin1String("X-GNOME-Autostart-enabled") && value == QLatin1String("false"))
            hidden = true;
    }
    // An entry can be switched off while its file stays in place; that counts as no start at
    // log-on, just like a missing file.
    if (hidden || !exec || exec->isEmpty())
        return std::nullopt;
    return exec;
}

void disableAutoStart(const QString &appName)
{
    const QString path = entryPath(appName);
    // A file that is already gone is success, so disabling twice does no harm.
    if (QFile::exists(path) && !QFile::remove(path))
        throw AutoStartError(QStringLiteral("start at log-on: cannot remove %1").arg(path));
}

} // namespace corvane::platform
