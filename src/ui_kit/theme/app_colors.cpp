/*
 * Defines the palettes and hands the running application one shared instance, built from the light
 * variant.
 */
#include "ui_kit/theme/app_colors.h"

namespace corvane::ui {

namespace {
QColor argb(quint32 value)
{
    // fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb would ignore. The
    // shadows and black54 depend on it: 0x89 is 137 of 255, about 54 %.
    return QColor::fromRgba(value);
}
} // namespace

AppColorsTheme AppLightColors()
{
    return AppColorsTheme{
        .accentRed = argb(0xFFC63031),
        .darkText = argb(0xFF353535),
        .greyText = argb(0xFF767676),
        .mutedGrey = argb(0xFF868686),
        .stateGrey = argb(0xFF868686),
        .successGreen = argb(0xFF26BF6A),
        .linkBlue = argb(0xFF3EA2FF),
        .borderGrey = argb(0xFFE1E1E1),
        .dividerGrey = argb(0xFFEBEBEB),
        .hoverGrey = argb(0xFFF6F6F6),
        .stripeGrey = argb(0xFFFAFAFA),
        .lightPink = argb(0xFFFCF4F4),
        .lightRed = argb(0xFFFAE9EA),
        .popupRed = argb(0xFFFFEDED),
        .popupPink = argb(0xFFF4C7C7),
        .faintShadow = argb(0x07000000),
        .softShadow = argb(0x14000000),
        .black54 = argb(0x89000000),
        .white = argb(0xFFFFFFFF),
    };
}

AppColorsTheme AppDarkColors()
{
    AppColorsTheme dark = AppLightColors();
    dark.stateGrey = argb(0xFF767676);
    return dark;
}

const AppColorsTheme &colors()
{
    // Built once on first use; the returned reference stays valid until the program's statics are
    // destroyed.
    static const AppColorsTheme light = AppLightColors();
    return light;
}

QColor withOpacity(QColor color, double opacity)
{
    // Multiplies instead of replacing, so black54 at 0.5 ends near 27 % opacity.
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

} // namespace corvane::ui
