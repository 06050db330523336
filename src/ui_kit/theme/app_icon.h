#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <optional>

namespace corvane::ui {

// An SVG asset of the client ("assets/visual/icons/…"), drawn on demand from its build-time
// recording (RecordedPicture): scaled to fit a size × size square at the device pixel ratio and, with
// a colour, tinted (every painted pixel takes that colour). Drawn pixmaps are cached by path, colour,
// size and ratio.
class AppIcon
{
public:
    AppIcon() = default;
    explicit AppIcon(QString path)
        : m_path(std::move(path))
    {
    }

    const QString &path() const { return m_path; }
    bool isNull() const { return m_path.isEmpty(); }
    // An empty pixmap for an asset that does not exist or cannot be drawn.
    QPixmap pixmap(std::optional<QColor> color = std::nullopt, int size = 24, qreal devicePixelRatio = 1.0) const;
    // Fitted into a box of any shape: the pixmap is as large as the picture drawn, no larger.
    QPixmap pixmap(std::optional<QColor> color, QSize box, qreal devicePixelRatio) const;
    void paint(QPainter &painter, const QRectF &target, std::optional<QColor> color = std::nullopt) const;

    bool operator==(const AppIcon &) const = default;

    // Where an asset kept as a file (the world map's SVG) lives inside the executable; the recorded
    // assets live at RecordedPicture::resourcePath.
    static QString resourcePath(const QString &assetPath);

private:
    QString m_path;
};

// The assets the screens use.
namespace AppIcons {
AppIcon calender();
AppIcon checkCircle();
AppIcon checkMark();
AppIcon chevronDown();
AppIcon chevronLeft();
AppIcon chevronRight();
AppIcon computer();
AppIcon computerError();
AppIcon connectionIcon();
AppIcon crossIcon();
AppIcon errorIcon();
AppIcon exclamationCircle();
AppIcon exit();
AppIcon googleLogo();
AppIcon linuxIcon();
AppIcon macosIcon();
AppIcon windowsIcon();
AppIcon menu();
AppIcon minusCircle();
AppIcon person();
AppIcon retry();
AppIcon worldMap();
AppIcon logo();
} // namespace AppIcons

} // namespace corvane::ui
