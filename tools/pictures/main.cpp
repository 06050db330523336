// The client's pictures, made at build time on the build machine. The running client draws its SVG
// assets from vector recordings (QPicture) made here, so it needs no SVG renderer of its own; the
// application icon's bitmaps come from here too.
//
//   corvane-pictures record <source root> <output root> <asset.svg>...
//       writes <output root>/<asset>.picture for every asset (a path under <source root>,
//       e.g. assets/visual/flags/de.svg -> assets/visual/flags/de.picture)
//   corvane-pictures icons <icon.svg> <hicolor folder> <icon name> <size>...
//       writes <hicolor folder>/<size>x<size>/apps/<icon name>.png for every size
//   corvane-pictures ico <icon.svg> <file.ico> <size>...
//       writes one Windows icon holding every size
//
// A recording file is the envelope recorded_picture.cpp reads (see writeRecording below).

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

namespace {

// Keep in step with src/ui_kit/images/recorded_picture.cpp.
constexpr quint32 kMagic = 0x43565052; // "CVPR"
constexpr quint16 kEnvelopeVersion = 1;
// The client's Qt reads recordings of its own data format version or older: pin the oldest Qt the
// client is built with (Debian 12 and the Windows build both use 6.4), whatever Qt this tool has.
constexpr int kPictureFormat = QDataStream::Qt_6_4;

void fail(const char *what, const QString &name)
{
    std::fprintf(stderr, "corvane-pictures: %s %s\n", what, qPrintable(name));
}

bool writeFile(const QString &fileName, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath()))
        return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

// The envelope: magic, envelope version, the picture format version, the picture's own size (its
// viewBox: the recording is drawn in those units from 0,0), a checksum of the recording and the
// recording itself. The size is kept here because QPicture keeps only the area drawn (which may
// reach outside the viewBox) and does not save a bounding rectangle set on it.
bool writeRecording(const QString &svgFile, const QString &outFile)
{
    QSvgRenderer renderer(svgFile);
    if (!renderer.isValid()) {
        fail("cannot read", svgFile);
        return false;
    }
    const QSizeF size = renderer.viewBoxF().size();
    if (size.isEmpty()) {
        fail("no viewBox in", svgFile);
        return false;
    }
    QPicture picture(kPictureFormat);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&p, QRectF(QPointF(0, 0), size));
    }
    QByteArray recording(picture.data(), picture.size());
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << kMagic << kEnvelopeVersion << quint16(kPictureFormat) << size.width() << size.height()
            << quint16(qChecksum(recording)) << recording;
    }
    if (!writeFile(outFile, bytes)) {
        fail("cannot write", outFile);
        return false;
    }
    return true;
}

int record(const QStringList &args)
{
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: corvane-pictures record <source root> <output root> <asset.svg>...\n");
        return 2;
    }
    const QDir source(args.at(0));
    const QDir output(args.at(1));
    bool ok = true;
    for (qsizetype i = 2; i < args.size(); ++i) {
        QString asset = args.at(i);
        if (!asset.endsWith(QLatin1String(".svg"))) {
            fail("not an SVG asset:", asset);
            return 2;
        }
        const QString out = output.filePath(asset.chopped(4) + QStringLiteral(".picture"));
        ok = writeRecording(source.filePath(asset), out) && ok;
    }
    return ok ? 0 : 1;
}

bool parseSizes(const QStringList &args, qsizetype from, QList<int> *sizes)
{
    for (qsizetype i = from; i < args.size(); ++i) {
        bool ok = false;
        const int size = args.at(i).toInt(&ok);
        if (!ok || size <= 0 || size > 256) {
            fail("not an icon size:", args.at(i));
            return false;
        }
        sizes->append(size);
    }
    return !sizes->isEmpty();
}

QImage renderIcon(QSvgRenderer &renderer, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    return image;
}

int icons(const QStringList &args)
{
    QList<int> sizes;
    if (args.size() < 4 || !parseSizes(args, 3, &sizes)) {
        std::fprintf(stderr, "usage: corvane-pictures icons <icon.svg> <hicolor folder> <icon name> <size>...\n");
        return 2;
    }
    QSvgRenderer renderer(args.at(0));
    if (!renderer.isValid()) {
        fail("cannot read", args.at(0));
        return 1;
    }
    const QDir root(args.at(1));
    for (int size : sizes) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        if (!root.mkpath(folder) ||
            !renderIcon(renderer, size).save(root.filePath(folder + u'/' + args.at(2) + QStringLiteral(".png")))) {
            fail("cannot write an icon under", args.at(1));
            return 1;
        }
    }
    return 0;
}

// A Windows icon file: a directory of images, each stored as a PNG (which Windows reads at every
// size since Vista), little-endian throughout.
int ico(const QStringList &args)
{
    QList<int> sizes;
    if (args.size() < 3 || !parseSizes(args, 2, &sizes)) {
        std::fprintf(stderr, "usage: corvane-pictures ico <icon.svg> <file.ico> <size>...\n");
        return 2;
    }
    QSvgRenderer renderer(args.at(0));
    if (!renderer.isValid()) {
        fail("cannot read", args.at(0));
        return 1;
    }
    QList<QByteArray> pngs;
    for (int size : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !renderIcon(renderer, size).save(&buffer, "PNG")) {
            fail("cannot encode an icon image for", args.at(1));
            return 1;
        }
        pngs.append(png);
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(sizes.size());
    quint32 offset = 6 + 16 * quint32(sizes.size());
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const quint8 side = sizes.at(i) >= 256 ? 0 : quint8(sizes.at(i)); // 0 stands for 256
        out << side << side << quint8(0) << quint8(0) << quint16(1) << quint16(32) << quint32(pngs.at(i).size())
            << offset;
        offset += quint32(pngs.at(i).size());
    }
    for (const QByteArray &png : pngs)
        out.writeRawData(png.constData(), int(png.size()));
    if (!writeFile(args.at(1), bytes)) {
        fail("cannot write", args.at(1));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // No display is needed or wanted: the build may run on a machine without one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    if (command == QLatin1String("record"))
        return record(args);
    if (command == QLatin1String("icons"))
        return icons(args);
    if (command == QLatin1String("ico"))
        return ico(args);
    std::fprintf(stderr, "usage: corvane-pictures record|icons|ico ...\n");
    return 2;
}
