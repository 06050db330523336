// Small things a person sees: the header logo inside its 6 × 4 padding, and the text cursor of the
// kit's fields (the go-to-page field's among them) 0.8 of a line tall and centred on the line.

#include "core/localization/app_localization.h"
#include "ui_kit/controls/app_text_field.h"
#include "ui_kit/controls/caret_line_edit.h"
#include "ui_kit/controls/logo_widget.h"
#include "ui_kit/layout/size_span.h"
#include "ui_kit/theme/app_theme.h"

#include <QTest>

using namespace corvane;
using namespace corvane::ui;

namespace {

// The rows of column x that hold painted (not transparent) pixels: first and last, or -1.
std::pair<int, int> paintedRows(const QImage &image, int x)
{
    // Rows are scanned from the top, so first is set once and last is overwritten by each later
    // hit. Gaps do not show: paint on rows 3 and 9 alone gives {3, 9}. The column must lie inside
    // the image.
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        if (qAlpha(image.pixel(x, y)) > 0) {
            first = first < 0 ? y : first;
            last = y;
        }
    }
    return {first, last};
}

} // namespace

class TestControlDetails : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(AppLocalization::init());
        AppTheme::apply(*qApp);
    }

    void logoKeepsItsPadding()
    {
        LogoWidget logo(36);
        const QSize bare = logo.size();
        logo.setPadding(QMargins(6, 4, 6, 4));
        // Padding is added outside the logo: 6 + 6 makes it 12 wider and 4 + 4 makes it 8 taller.
        QCOMPARE(logo.size(), bare + QSize(12, 8));
        QImage image(logo.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // DrawChildren alone leaves out the window background, so a pixel that is not transparent
        // was painted by the widget itself.
        logo.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        // Starts null and grows by one pixel at a time, ending as the bounding box of all that was
        // painted.
        QRect painted;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) > 0)
                    painted |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY(!painted.isEmpty());
        // The logo's unpadded area, moved right by 6 and down by 4, must hold the whole bounding
        // box. Touching its edges is allowed.
        QVERIFY2(QRect(6, 4, bare.width(), bare.height()).contains(painted),
                 qPrintable(QStringLiteral("painted at %1,%2 %3x%4")
                                .arg(painted.x())
                                .arg(painted.y())
                                .arg(painted.width())
                                .arg(painted.height())));
    }

    void fieldCursorIsFourFifthsOfALine()
    {
        QWidget window;
        AppTextField field(QStringLiteral("Page"), {}, &window);
        field.resize(60, field.sizeHint().height());
        window.show();
        window.activateWindow();
        // A widget has keyboard focus only in an active window, and the cursor check below depends
        // on that focus.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field.setFocus(Qt::TabFocusReason);
        QTest::keyClicks(field.lineEdit(), QStringLiteral("12"));
        auto *edit = qobject_cast<CaretLineEdit *>(field.lineEdit());
        QVERIFY(edit);
        const qreal line = oneLineHeight(AppTextStyles::manrope14Regular());
        QCOMPARE(edit->caretRect().height(), 0.8 * line);

        // What is painted in the cursor's column: the cursor alone, as tall as its rectangle.
        QTRY_VERIFY(edit->hasFocus());
        QImage image(edit->size(), QImage::Format_ARGB32_Premultiplied);
        // The cursor blinks, so a single render may catch it while it is off. The whole lambda
        // runs again on each try, clearing the image first, and the picture that passes is the one
        // measured below.
        QTRY_VERIFY([&] {
            image.fill(Qt::transparent);
            edit->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            return paintedRows(image, int(edit->caretRect().x())).first >= 0;
        }());
        const auto [top, bottom] = paintedRows(image, int(edit->caretRect().x()));
        // Both rows are inclusive, hence the + 1. The tolerance allows for a fractional height
        // painted on whole pixel rows: with a line of 20 px the cursor should be 16 px, and 15, 16
        // or 17 painted rows pass.
        QVERIFY2(std::abs((bottom - top + 1) - 0.8 * line) <= 1.5,
                 qPrintable(QStringLiteral("cursor %1 px tall (%2..%3), line %4 px, caret %5,%6 %7, edit %8x%9")
                                .arg(bottom - top + 1)
                                .arg(top)
                                .arg(bottom)
                                .arg(line)
                                .arg(edit->caretRect().x())
                                .arg(edit->caretRect().y())
                                .arg(edit->caretRect().height())
                                .arg(edit->width())
                                .arg(edit->height())));
    }
};

QTEST_MAIN(TestControlDetails)
#include "test_control_details.moc"
