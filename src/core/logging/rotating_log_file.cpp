/*
 * Appends log lines to a size-limited file and reads the latest ones back. A write opens the file
 * on demand, rotates first if the line would not fit, and keeps the handle open for the next one.
 * Rotation and reading share one numbering: index 0 is the live file, higher indexes are older.
 */
#include "core/logging/rotating_log_file.h"

#include <QDir>

#include <algorithm>

namespace corvane {

// Both limits are at least 1, so a keptFiles of 0 still leaves index 0, the live file.
RotatingLogFile::RotatingLogFile(QString folder, QString fileName, qint64 maxBytes, int keptFiles)
    : m_folder(std::move(folder))
    , m_fileName(std::move(fileName))
    , m_maxBytes(std::max<qint64>(maxBytes, 1))
    , m_keptFiles(std::max(keptFiles, 1))
{
}

QString RotatingLogFile::filePath() const
{
    return numbered(0);
}

QString RotatingLogFile::numbered(int index) const
{
    const QString name = index == 0 ? m_fileName : QStringLiteral("%1.%2").arg(m_fileName).arg(index);
    return QDir(m_folder).filePath(name);
}

bool RotatingLogFile::open()
{
    if (m_file.isOpen())
        return true;
    if (!QDir().mkpath(m_folder))
        return false;
    // mkpath also succeeds for an existing folder, so its permissions are set again on each real
    // open.
    QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_file.setFileName(filePath());
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

void RotatingLogFile::rotate()
{
    m_file.close();
    QFile::remove(numbered(m_keptFiles - 1));
    // Oldest first, since QFile::rename does not overwrite: with 3 kept, ".2" is already deleted,
    // ".1" becomes ".2", then the live file becomes ".1".
    for (int i = m_keptFiles - 2; i >= 0; --i) {
        if (QFile::exists(numbered(i)))
            QFile::rename(numbered(i), numbered(i + 1));
    }
    // With one file kept, the rename above had nowhere to go.
    QFile::remove(filePath());
}

bool RotatingLogFile::write(QByteArray line)
{
    if (!line.endsWith('\n'))
        line.append('\n');
    if (!open())
        return false;
    // A line longer than the whole limit still gets a file of its own rather than being lost.
    if (m_file.size() > 0 && m_file.size() + line.size() > m_maxBytes) {
        rotate();
        if (!open())
            return false;
    }
    const bool written = m_file.write(line) == line.size();
    m_file.flush();
    return written;
}

QStringList RotatingLogFile::files() const
{
    QStringList existing;
    for (int i = 0; i < m_keptFiles; ++i) {
        if (QFile::exists(numbered(i)))
            existing << numbered(i);
    }
    return existing;
}

QStringList RotatingLogFile::tail(int count)
{
    if (m_file.isOpen())
        m_file.flush();
    QStringList lines;
    for (const QString &path : files()) {
        if (lines.size() >= count)
            break;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QStringList own = QString::fromUtf8(file.readAll()).split(u'\n');
        if (!own.isEmpty() && own.last().isEmpty())
            own.removeLast();
        const qsizetype take = std::min<qsizetype>(own.size(), count - lines.size());
        // Older lines go in front: for a count of 5 and 2 lines in the live file, the last 3 of
        // ".1" precede them.
        lines = own.mid(own.size() - take) + lines;
    }
    return lines;
}

} // namespace corvane
