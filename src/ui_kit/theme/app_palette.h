#pragma once

#include <QColor>

namespace corvane::ui {

// Palette roles of the light theme. Every colour the app paints comes from here.
namespace AppPalette {
inline QColor background() { return QColor(0xFF, 0xFF, 0xFF); }
inline QColor surface() { return QColor(0xF5, 0xF6, 0xF8); }
inline QColor textPrimary() { return QColor(0x1B, 0x1D, 0x21); }
inline QColor textSecondary() { return QColor(0x86, 0x86, 0x86); }
inline QColor accent() { return QColor(0x25, 0x63, 0xEB); }
inline QColor error() { return QColor(0xD9, 0x2D, 0x20); }
inline QColor scrim() { return QColor(0, 0, 0, 0x66); }
} // namespace AppPalette

} // namespace corvane::ui
