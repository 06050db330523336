#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace corvane::ui {

// One entry of the font table: family, size in logical pixels and weight.
struct TextStyle
{
    QString family;
    int size = 14;
    int weight = 400;

    QFont font() const;
    // Height of one line of this style, the unit text fields size their cursor by.
    qreal lineHeight() const;
    bool operator==(const TextStyle &) const = default;
};

// The named text styles of the client. Manrope everywhere except the two named exceptions.
namespace AppTextStyles {
TextStyle manrope(int size, int weight);
TextStyle manrope12Regular();
TextStyle manrope12SemiBold();
TextStyle manrope14Regular();
TextStyle manrope14Medium();
TextStyle manrope14Bold();
TextStyle manrope16Regular();
TextStyle manrope16Medium();
TextStyle manrope16SemiBold();
TextStyle manrope16Bold();
TextStyle manrope17Regular();
TextStyle manrope18SemiBold();
TextStyle manrope18ExtraBold();
TextStyle manrope26Bold();
// The sign-in headline.
TextStyle montserrat30Bold();
// The Google button's label.
TextStyle roboto18Medium();
} // namespace AppTextStyles

namespace AppFontFamilies {
inline const QString manrope = QStringLiteral("Manrope");
inline const QString montserrat = QStringLiteral("Montserrat");
inline const QString roboto = QStringLiteral("Roboto");
} // namespace AppFontFamilies

} // namespace corvane::ui
