#pragma once

#include <QColor>

namespace corvane::ui {

// The palette roles. Every colour the client paints comes from one of these.
struct AppColorsTheme
{
    QColor accentRed;
    QColor darkText;
    QColor greyText;
    QColor mutedGrey;
    QColor stateGrey;
    QColor successGreen;
    QColor linkBlue;
    QColor borderGrey;
    QColor dividerGrey;
    QColor hoverGrey;
    QColor stripeGrey;
    QColor lightPink;
    QColor lightRed;
    QColor popupRed;
    QColor popupPink;
    QColor faintShadow;
    QColor softShadow;
    QColor black54;
    QColor white;

    bool operator==(const AppColorsTheme &) const = default;
};

// Both variants share every role but the state grey.
AppColorsTheme AppLightColors();
AppColorsTheme AppDarkColors();

// The palette of the running application: always the light one.
const AppColorsTheme &colors();

// A role at a fraction of its opacity ("hover grey at 40 %").
QColor withOpacity(QColor color, double opacity);

} // namespace corvane::ui
