#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace corvane::ui {

// One of the client's SVG assets as the vector recording the build made of it (a QPicture drawn by
// the SVG renderer on the build machine, with the picture's viewBox size beside it). Assets are named
// by their SVG path ("assets/visual/flags/de.svg"); the recording lives beside it in the resources.
//
// A recording that is missing, empty, cut short or otherwise unreadable draws nothing; its name is
// logged the first time it is asked for. Recordings are used from the GUI thread.
class RecordedPicture
{
public:
    // Where the recording of an asset lives inside the executable.
    static QString resourcePath(const QString &assetPath);
    // Whether the executable carries a recording for the asset (readable or not).
    static bool exists(const QString &assetPath);
    // The picture's own size (its viewBox); empty when the recording cannot be read.
    static QSizeF size(const QString &assetPath);
    // The picture stretched over an image of exactly `pixels` (premultiplied ARGB, transparent where
    // nothing is drawn; what the picture draws outside its viewBox is cut off at the image's edge).
    // A null image when the recording cannot be read or `pixels` is empty.
    static QImage render(const QString &assetPath, QSize pixels);
};

} // namespace corvane::ui
