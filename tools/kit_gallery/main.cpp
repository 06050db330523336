// The kit gallery: every control of the client's UI kit in each of its states, and the screens a
// user sees before signing in. With --screenshot DIR it writes one PNG per page and exits.

#include "core/localization/app_localization.h"
#include "gallery_sections.h"
#include "ui_kit/theme/app_theme.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>

#include <cstdio>

using namespace corvane;

namespace {

// Only descendants are searched, not the page itself, and the first one whose galleryFocus
// property is true wins. A page without one is left as it is. The Tab reason lets controls that
// tell keyboard focus from a mouse click show their keyboard look.
void giveRequestedFocus(QWidget *page)
{
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (w->property("galleryFocus").toBool()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// Keeps the event loop turning for at least this long, since a plain sleep would hold up timers,
// layouts and painting. The 20 ms limit on each pass makes the elapsed time get checked regularly.
void processFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A page that can't be saved is counted and the rest are still written; the result is 1 if the
// folder or any page failed.
int writeScreenshots(const QString &dir)
{
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(dir));
        return 1;
    }
    int failures = 0;
    for (const auto &section : gallery::gallerySections()) {
        QWidget *page = section.build();
        page->setWindowTitle(section.name);
        // A default QSize is invalid, so a section that sets none gets its size hint, at least 640
        // wide: a hint of 300x200 gives 640x200, while 900x200 stays as it is.
        if (section.fixedSize.isValid())
            page->resize(section.fixedSize);
        else
            page->resize(std::max(page->sizeHint().width(), 640), page->sizeHint().height());
        page->show();
        // A widget gets real keyboard focus only in the active window, so activation comes before
        // the focus request.
        page->activateWindow();
        QApplication::setActiveWindow(page);
        giveRequestedFocus(page);
        // Pictures load and layouts settle; then every hover and press animation is finished.
        processFor(400);
        gallery::settleAnimations(page);
        processFor(50);
        const QString path = QDir(dir).filePath(section.name + QStringLiteral(".png"));
        if (!page->grab().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++failures;
        } else {
            std::printf("%s\n", qPrintable(path));
        }
        // Deleted before the next section is built, so pages don't compete for activation or
        // focus.
        delete page;
    }
    return failures == 0 ? 0 : 1;
}

// All pages are built up front. Each pass adds one row and one page, so a row number is also its
// page's index.
int showInteractive()
{
    auto *window = new QSplitter;
    window->setWindowTitle(QStringLiteral("Corvane kit gallery"));
    auto *list = new QListWidget(window);
    auto *pages = new QStackedWidget(window);
    for (const auto &section : gallery::gallerySections()) {
        list->addItem(section.name);
        auto *scroll = new QScrollArea;
        scroll->setWidget(section.build());
        scroll->setWidgetResizable(true);
        pages->addWidget(scroll);
    }
    QObject::connect(list, &QListWidget::currentRowChanged, pages, &QStackedWidget::setCurrentIndex);
    window->addWidget(list);
    window->addWidget(pages);
    // Index 1 is the page stack: it takes the extra width when the window grows.
    window->setStretchFactor(1, 1);
    window->resize(1300, 800);
    window->show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("corvane-kit-gallery"));
    QApplication::setApplicationDisplayName(QStringLiteral("Corvane"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Every control of the UI kit in each state."));
    parser.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Write one PNG per page into <dir> and exit."),
                                        QStringLiteral("dir"));
    parser.addOption(screenshot);
    // Exits here for --help or an unknown option.
    parser.process(application);

    // Language and theme are set up before either mode builds a page.
    AppLocalization::init();
    ui::AppTheme::apply(application);

    if (parser.isSet(screenshot))
        return writeScreenshots(parser.value(screenshot));
    return showInteractive();
}
