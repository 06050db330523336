/*
 * Turns a text style, made of a family, a pixel size and a weight, into a QFont, and defines the
 * named styles the interface uses. The styles are plain values; a font is built only when font()
 * or lineHeight() is called.
 */
#include "ui_kit/theme/app_text_styles.h"

#include "ui_kit/theme/app_theme.h"

#include <QFontMetricsF>

namespace corvane::ui {

QFont TextStyle::font() const
{
    // Must come before the QFont is used, since Qt silently substitutes another family when the
    // requested one is not registered.
    AppTheme::loadFontFamily(family);
    QFont f(family);
    f.setPixelSize(size);
    // The weights are on Qt 6's own scale, where 400 is normal and 700 bold, so the cast needs no
    // conversion.
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

qreal TextStyle::lineHeight() const
{
    // Ascent plus descent, without the leading between lines. Each call builds the font anew.
    return QFontMetricsF(font()).height();
}

namespace AppTextStyles {

TextStyle manrope(int size, int weight)
{
    return TextStyle{AppFontFamilies::manrope, size, weight};
}

TextStyle manrope12Regular()
{
    return manrope(12, 400);
}
TextStyle manrope12SemiBold()
{
    return manrope(12, 600);
}
TextStyle manrope14Regular()
{
    return manrope(14, 400);
}
TextStyle manrope14Medium()
{
    return manrope(14, 500);
}
TextStyle manrope14Bold()
{
    return manrope(14, 700);
}
TextStyle manrope16Regular()
{
    return manrope(16, 400);
}
TextStyle manrope16Medium()
{
    return manrope(16, 500);
}
TextStyle manrope16SemiBold()
{
    return manrope(16, 600);
}
TextStyle manrope16Bold()
{
    return manrope(16, 700);
}
TextStyle manrope17Regular()
{
    return manrope(17, 400);
}
TextStyle manrope18SemiBold()
{
    return manrope(18, 600);
}
TextStyle manrope18ExtraBold()
{
    return manrope(18, 800);
}
TextStyle manrope26Bold()
{
    return manrope(26, 700);
}
TextStyle montserrat30Bold()
{
    return TextStyle{AppFontFamilies::montserrat, 30, 700};
}
TextStyle roboto18Medium()
{
    return TextStyle{AppFontFamilies::roboto, 18, 500};
}

} // namespace AppTextStyles

} // namespace corvane::ui
