// Every page of the kit gallery: no control a keyboard or screen-reader user can reach is left
// without a name, and every page builds and lays out without a failure.

#include "core/localization/app_localization.h"
#include "gallery_sections.h"
#include "ui_kit/theme/app_theme.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWidget>

using namespace corvane;

namespace {
// Shows each gallery section as its own data row and walks its widgets for controls that have no
// accessible name. A widget is checked when Tab can focus it or when its accessible role is one of
// those listed here, so a link that takes no focus still counts. Rows carry only an index and the
// test fetches the section list again, so both calls must give the sections in the same order.
bool isInteractiveRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::Link:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::ListItem:
    case QAccessible::Cell:
        return true;
    default:
        return false;
    }
}
} // namespace

class TestKitGallery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(AppLocalization::init());
        ui::AppTheme::apply(*qApp);
    }

    void everyControlHasAName_data()
    {
        QTest::addColumn<int>("index");
        const auto sections = gallery::gallerySections();
        for (int i = 0; i < sections.size(); ++i)
            QTest::newRow(qPrintable(sections[i].name)) << i;
    }
    void everyControlHasAName()
    {
        QFETCH(int, index);
        const auto section = gallery::gallerySections().at(index);
        std::unique_ptr<QWidget> page(section.build());
        // A section whose fixed size is invalid is laid out at 1300 × 800.
        page->resize(section.fixedSize.isValid() ? section.fixedSize : QSize(1300, 800));
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        int checked = 0;
        for (QWidget *w : page->findChildren<QWidget *>()) {
            // Widgets hidden inside the page are skipped, and so are the children of a hidden
            // widget.
            if (!w->isVisibleTo(page.get()))
                continue;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            if (!iface)
                continue;
            const bool reachable = w->focusPolicy() & Qt::TabFocus;
            if (!reachable && !isInteractiveRole(iface->role()))
                continue;
            ++checked;
            // A name made only of spaces counts as missing. The first failure ends the row, so one
            // run reports one control per page.
            QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(QStringLiteral("%1 (%2) has no accessible name")
                                    .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())));
        }
        Q_UNUSED(checked);
    }
};

QTEST_MAIN(TestKitGallery)
#include "test_kit_gallery.moc"
