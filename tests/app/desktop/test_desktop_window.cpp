/*
 * Tests the desktop window's placement, size limits and close behaviour, then the update dialog's
 * answers and looks. The window tests put a helper on a plain widget and wait for its asynchronous
 * steps in order, initialisation first and sizes second. The dialog tests find buttons by object
 * name, so those names are part of what is checked. One of them clicks a button and awaits the
 * prompt's answer, the other compares pixels of a grabbed button with theme colours.
 */
#include "app/desktop/desktop_window_helper.h"
#include "app/update/dialog_update_prompt.h"
#include "app/update/update_dialog.h"
#include "core/async/sync_await.h"
#include "core/localization/app_localization.h"
#include "ui_kit/theme/app_colors.h"
#include "ui_kit/theme/app_theme.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>

using namespace corvane;

class TestDesktopWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { AppLocalization::init(); }

    void centredAtItsFirstSizeThenResizedInPlace()
    {
        QWidget window;
        window.resize(400, 300);
        DesktopWindowHelper helper(&window);
        syncAwait(helper.ensureInitialized());

        const QRect screen = window.screen()->availableGeometry();
        // Worked out apart from the helper: on a 1920 x 1080 area at the origin, a 400 x 300
        // window belongs at (760, 390).
        const QPoint centred = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(400, 300), screen).topLeft();
        QCOMPARE(window.pos(), centred);

        syncAwait(helper.setSizes());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.size(), QSize(1300, 800));
        QCOMPARE(window.minimumSize(), QSize(1000, 800));
        // QWIDGETSIZE_MAX is Qt's value for no upper limit, so the window must stay free to grow.
        QCOMPARE(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        // The resize keeps the top-left corner as far as the screen allows: a window that would
        // reach past the screen's right or bottom edge is pulled back, never past the top left.
        const QPoint expected(std::max(screen.left(), std::min(centred.x(), screen.right() + 1 - 1300)),
                              std::max(screen.top(), std::min(centred.y(), screen.bottom() + 1 - 800)));
        // On that same 1920 x 1080 area the larger window is pulled back from (760, 390) to (620,
        // 280). The + 1 is there because QRect's right() and bottom() name the last pixel inside.
        // On a screen narrower than 1300 the left edge wins.
        QCOMPARE(window.pos(), expected);
    }

    void cannotBeMadeSmallerThanTheMinimum_data()
    {
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("result");
        // Each dimension is limited by itself: only the width is raised here, and the height of
        // 900 stays.
        QTest::newRow("narrower") << QSize(600, 900) << QSize(1000, 900);
        QTest::newRow("lower") << QSize(1200, 500) << QSize(1200, 800);
        QTest::newRow("both") << QSize(10, 10) << QSize(1000, 800);
        QTest::newRow("larger is fine") << QSize(1600, 1000) << QSize(1600, 1000);
    }

    void cannotBeMadeSmallerThanTheMinimum()
    {
        QFETCH(QSize, requested);
        QFETCH(QSize, result);
        QWidget window;
        DesktopWindowHelper helper(&window);
        syncAwait(helper.ensureInitialized());
        syncAwait(helper.setSizes());
        window.resize(requested);
        QCOMPARE(window.size(), result);
    }

    void closeOnlyTakesTheFocusAway()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *field = new QLineEdit(&window);
        layout->addWidget(field);
        // Declared after the window it points to, so it is destroyed first.
        DesktopWindowHelper helper(&window);
        syncAwait(helper.ensureInitialized());
        window.show();
        window.activateWindow();
        // A field only reports focus while its window is active, so the focus checks below depend
        // on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        QVERIFY(field->hasFocus());

        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
        // A false result means the close event was refused, which is what keeps the window open.
        QVERIFY(!window.close());
        // Lets queued events run, so that a delayed close or quit would show up in the checks that
        // follow.
        QCoreApplication::processEvents();

        QVERIFY(window.isVisible());
        QVERIFY(!field->hasFocus());
        QCOMPARE(window.focusWidget() && window.focusWidget()->hasFocus(), false);
        QVERIFY(!QApplication::quitOnLastWindowClosed());
        QCOMPARE(lastClosed.count(), 0);
        QCOMPARE(quitting.count(), 0);

        // Other window events keep their usual effect.
        window.hide();
        QVERIFY(!window.isVisible());
    }

    void updateDialogAnswersTheUsersChoice_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("download");
        QTest::newRow("download") << "acceptButton" << true;
        QTest::newRow("later") << "laterButton" << false;
    }

    void updateDialogAnswersTheUsersChoice()
    {
        QFETCH(QString, button);
        QFETCH(bool, download);
        QWidget window;
        window.resize(1300, 800);
        window.show();
        DialogUpdatePrompt prompt(&window);
        // The address carries an ampersand and angle brackets on purpose, to show whether it is
        // escaped before it goes into the label's rich text.
        const UpdateOffer offer{QStringLiteral("2.0.0.1"), QStringLiteral("2.0"),
                                QUrl(QStringLiteral("https://updates.example/notes?a=1&b=<2>"))};
        // The answer is kept, not awaited yet: it depends on the click further down, so waiting
        // here would block the test.
        auto answer = prompt.offerUpdate(offer);
        UpdateDialog *dialog = window.findChild<UpdateDialog *>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel *l) { return l->text().contains(u"2.0"); }));
        auto *notes = dialog->findChild<QLabel *>(QStringLiteral("releaseNotesLink"));
        QVERIFY(notes);
        QVERIFY(!notes->text().contains(u"<2>")); // the feed's address cannot inject markup
        auto *pressed = dialog->findChild<QPushButton *>(button);
        QVERIFY(pressed);
        QTest::mouseClick(pressed, Qt::LeftButton);
        QCOMPARE(syncAwait(std::move(answer)), download);
    }

    // The dialog's stock buttons wear the theme: 42 high, flat white with a border-grey outline
    // rounded by 6; the default one (download) outlined in accent red.
    void updateDialogButtonsFollowTheTheme_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QColor>("outline");
        QTest::newRow("download") << "acceptButton" << ui::colors().accentRed;
        QTest::newRow("later") << "laterButton" << ui::colors().borderGrey;
    }
    void updateDialogButtonsFollowTheTheme()
    {
        QFETCH(QString, button);
        QFETCH(QColor, outline);
        // Changes the style, palette and font of the whole application, and they stay in place
        // after this test.
        ui::AppTheme::apply(*qApp);
        std::unique_ptr<UpdateDialog> dialog(UpdateDialog::downloaded(false, nullptr));
        // The dialog has no parent and belongs to the unique_ptr; deleting itself on close as well
        // would free it twice.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        dialog->show();
        auto *pressable = dialog->findChild<QPushButton *>(button);
        QVERIFY(pressable);
        QCOMPARE(pressable->height(), 42);
        const QImage image = pressable->grab().toImage();
        const int w = image.width();
        const int h = image.height();
        // Beside the label, inside the outline.
        QCOMPARE(image.pixelColor(5, h / 2), ui::colors().white);
        // Halfway along the top edge, where the outline is straight and clear of the rounded
        // corners.
        QCOMPARE(image.pixelColor(w / 2, 1), outline);
        // Rounded: the very corner is the dialog's own white, not the outline.
        QVERIFY(image.pixelColor(1, 1) != outline);
    }
};

QTEST_MAIN(TestDesktopWindow)
#include "test_desktop_window.moc"
