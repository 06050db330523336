#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace corvane {

// A log file that never grows past its size: when a line would take it past `maxBytes`, the file
// becomes "<name>.1", the previous "<name>.1" becomes "<name>.2" and so on, and the oldest beyond
// `keptFiles` (the current one included) is deleted. The folder and the files are the user's own
// (0700 / 0600): a log tells where this computer connects from.
// Not thread-safe: its owner serialises the writes.
class RotatingLogFile
{
public:
    static constexpr qint64 defaultMaxBytes = 1024 * 1024;
    static constexpr int defaultKeptFiles = 3;

    explicit RotatingLogFile(QString folder, QString fileName = QStringLiteral("corvane.log"),
                             qint64 maxBytes = defaultMaxBytes, int keptFiles = defaultKeptFiles);

    // Appends one line (a '\n' is added when missing) and flushes it, so a crash loses nothing
    // that was logged. False when the file cannot be written; the next write tries again.
    bool write(QByteArray line);

    QString filePath() const;
    QString folder() const { return m_folder; }
    // The files that exist, newest first.
    QStringList files() const;
    // The last `count` lines over all kept files, oldest first.
    QStringList tail(int count);

private:
    bool open();
    void rotate();
    QString numbered(int index) const;

    QString m_folder;
    QString m_fileName;
    qint64 m_maxBytes;
    int m_keptFiles;
    QFile m_file;
};

} // namespace corvane
