#pragma once

#include "ui_kit/theme/app_colors.h"

#include <QPalette>

class QApplication;

namespace corvane::ui {

// Loads the fonts and gives the stock controls the client's look: the palette, the default font
// and a small proxy style. The client always runs in the light theme.
namespace AppTheme {
// Registers the bundled faces of one family ("Manrope"); idempotent. Answers false when a face could
// not be registered or none is bundled (the platform's fonts stand in, the client still runs).
bool loadFontFamily(const QString &family);
// Every bundled family.
bool loadFonts();
QPalette buildPalette(const AppColorsTheme &colors);
QPalette lightTheme();
QPalette darkTheme();
void apply(QApplication &application);
} // namespace AppTheme

} // namespace corvane::ui
