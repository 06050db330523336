#include "ui_kit/theme/app_theme.h"

#include "ui_kit/theme/app_proxy_style.h"
#include "ui_kit/theme/app_text_styles.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QHash>
#include <QLoggingCategory>
#include <QResource>

Q_LOGGING_CATEGORY(lcTheme, "corvane.theme")

namespace corvane::ui {

namespace AppTheme {

namespace {
// Registers the bundled faces of a family, named "<Family>-<Style>.ttf"; answers how many there
// were and whether every one of them was taken.
std::pair<int, bool> registerFonts(const QString &family)
{
    bool ok = true;
    int count = 0;
    const QDir folder(QStringLiteral(":/assets/fonts"));
    const QString prefix = family + QLatin1Char('-');
    for (const QString &name : folder.entryList(QDir::Files)) {
        if (!name.startsWith(prefix) || !name.endsWith(QLatin1String(".ttf")))
            continue;
        const QString path = folder.filePath(name);
        // An uncompressed resource is handed over where it lies (the executable's read-only data
        // outlives the font database); anything else is read and copied by the database.
        const QResource resource(path);
        const bool inPlace = resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression;
        const int id = inPlace ? QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                                     reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size())))
                               : QFontDatabase::addApplicationFont(path);
        if (id < 0) {
            qCWarning(lcTheme).noquote() << "font could not be registered:" << path;
            ok = false;
        }
        ++count;
    }
    return {count, ok};
}

// Families already asked for, and whether they registered.
QHash<QString, bool> &registeredFamilies()
{
    static QHash<QString, bool> families;
    return families;
}
} // namespace

bool loadFontFamily(const QString &family)
{
    auto &families = registeredFamilies();
    if (const auto known = families.constFind(family); known != families.cend())
        return *known;
    const auto [count, ok] = registerFonts(family);
    if (count == 0)
        qCWarning(lcTheme).noquote() << "no bundled faces of" << family << "found; the platform's fonts stand in";
    families.insert(family, ok && count > 0);
    return ok && count > 0;
}

bool loadFonts()
{
    bool ok = true;
    for (const QString &family : {AppFontFamilies::manrope, AppFontFamilies::montserrat, AppFontFamilies::roboto})
        ok = loadFontFamily(family) && ok;
    return ok;
}

QPalette buildPalette(const AppColorsTheme &c)
{
    QPalette p;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, c.white);
        p.setColor(group, QPalette::WindowText, c.darkText);
        p.setColor(group, QPalette::Base, c.white);
        p.setColor(group, QPalette::AlternateBase, c.stripeGrey);
        p.setColor(group, QPalette::Text, c.darkText);
        p.setColor(group, QPalette::PlaceholderText, c.greyText);
        p.setColor(group, QPalette::Button, c.white);
        p.setColor(group, QPalette::ButtonText, c.darkText);
        p.setColor(group, QPalette::BrightText, c.white);
        p.setColor(group, QPalette::Highlight, c.accentRed);
        p.setColor(group, QPalette::HighlightedText, c.white);
        p.setColor(group, QPalette::Link, c.linkBlue);
        p.setColor(group, QPalette::LinkVisited, c.linkBlue);
        p.setColor(group, QPalette::ToolTipBase, c.white);
        p.setColor(group, QPalette::ToolTipText, c.darkText);
        p.setColor(group, QPalette::Light, c.white);
        p.setColor(group, QPalette::Midlight, c.hoverGrey);
        p.setColor(group, QPalette::Mid, c.borderGrey);
        p.setColor(group, QPalette::Dark, c.greyText);
        p.setColor(group, QPalette::Shadow, c.softShadow);
    }
    p.setColor(QPalette::Disabled, QPalette::WindowText, c.greyText);
    p.setColor(QPalette::Disabled, QPalette::Text, c.greyText);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, c.greyText);
    p.setColor(QPalette::Disabled, QPalette::Button, c.stripeGrey);
    return p;
}

QPalette lightTheme()
{
    return buildPalette(AppLightColors());
}

QPalette darkTheme()
{
    return buildPalette(AppDarkColors());
}

void apply(QApplication &application)
{
    // The other families are registered when a text style first asks for them: each face read
    // costs memory for as long as the program runs.
    loadFontFamily(AppFontFamilies::manrope);
    application.setStyle(new AppProxyStyle);
    application.setPalette(lightTheme());
    application.setFont(AppTextStyles::manrope14Regular().font());
}

} // namespace AppTheme

} // namespace corvane::ui
