/*
 * Shows the basic controls in their various states and joins these pages with the lists, popups
 * and screens into the gallery's full list of sections. For the state tables, a page function
 * describes its variants as rows, table() has a new control made for each cell, and apply() drives
 * it through its gesture area as a pointer would. Keyboard focus is just marked with a property,
 * since it has to wait until the page is shown. settleAnimations() ends the transitions that such
 * state changes start, so it belongs after the page has been built.
 */
#include "gallery_sections.h"

#include "gallery_screens.h"
#include "ui_kit/animation/animation_controller.h"
#include "ui_kit/controls/app_button.h"
#include "ui_kit/controls/app_check_box.h"
#include "ui_kit/controls/app_label.h"
#include "ui_kit/controls/app_loader.h"
#include "ui_kit/controls/app_shadow_box.h"
#include "ui_kit/controls/app_text_field.h"
#include "ui_kit/controls/country_flag_widget.h"
#include "ui_kit/controls/operating_system_widget.h"
#include "ui_kit/controls/text_with_highlight.h"
#include "ui_kit/controls/welcome_text_widget.h"
#include "ui_kit/footer/app_footer_widget.h"
#include "ui_kit/gesture/gesture_area.h"
#include "ui_kit/images/app_network_image_widget.h"
#include "ui_kit/images/network_image_cache.h"
#include "ui_kit/theme/app_colors.h"

#include <QGridLayout>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace corvane::gallery {

using namespace corvane::ui;

namespace {

// A table column stands for one of these. Rest needs no work in apply(), because a new control is
// already at rest.
enum class State { rest, hovered, pressed, disabled, focused, checked };

QString stateName(State s)
{
    // There is no default label, so a compiler can warn when a new state has no name; the empty
    // text after the switch covers values outside the enum.
    switch (s) {
    case State::rest:
        return QStringLiteral("rest");
    case State::hovered:
        return QStringLiteral("hovered");
    case State::pressed:
        return QStringLiteral("pressed");
    case State::disabled:
        return QStringLiteral("disabled");
    case State::focused:
        return QStringLiteral("focused (keyboard)");
    case State::checked:
        return QStringLiteral("checked");
    }
    return {};
}

AppLabel *caption(const QString &text, QWidget *parent)
{
    return new AppLabel(text, AppTextStyles::manrope12SemiBold(), colors().greyText, parent);
}

// A gallery page: white, 24 px margins, its title on top. The grid form puts the title across
// `titleSpan` columns of row 0; the column form stacks everything below it.
QGridLayout *gridPage(QWidget *&page, const QString &title, int titleSpan)
{
    // The caller's pointer is overwritten without a look at its old value, so it should not own
    // anything yet.
    page = new QWidget;
    page->setAutoFillBackground(true);
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(16);
    grid->addWidget(new AppLabel(title, AppTextStyles::manrope18SemiBold(), colors().darkText, page), 0, 0, 1,
                    titleSpan);
    return grid;
}

QVBoxLayout *columnPage(QWidget *&page, const QString &title)
{
    page = new QWidget;
    page->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(new AppLabel(title, AppTextStyles::manrope18SemiBold(), colors().darkText, page));
    return column;
}

// Puts a control into a state the way a pointer or the keyboard would.
void apply(QWidget *control, State state)
{
    // A control without a gesture area stays as it was made. That includes focus, as this return
    // comes before the switch.
    GestureArea *area = GestureArea::of(control);
    if (!area)
        return;
    switch (state) {
    case State::hovered:
        area->pointerEntered();
        break;
    case State::pressed:
        // A press comes from a pointer that is already over the control, so entering goes first.
        // No release follows, which keeps the control pressed.
        area->pointerEntered();
        area->pressDown();
        break;
    case State::disabled:
        area->setDisabled(true);
        break;
    case State::focused:
        // Focus is given when the page is shown (only one control of a window can hold it).
        control->setProperty("galleryFocus", true);
        break;
    default:
        break;
    }
}

// A table: one row per variant, one column per state.
struct Row
{
    QString name;
    // Runs once for each cell that shows a control and must return a new widget every time, as one
    // widget cannot sit in two cells. It may ignore the state, since apply() sets that afterwards.
    std::function<QWidget *(State)> make;
    // Just membership counts here; the order of the columns comes from table()'s own list. A
    // column whose state is missing gets a dash in this row.
    QList<State> states;
};

// Row 0 has the title, row 1 the state names, and the variants start at row 2; column 0 has their
// names and the states start at column 1. The control for rows[1] and columns[2] therefore lands
// in cell (3, 3). States a row supports but `columns` does not list are left out.
QWidget *table(const QString &title, const QList<Row> &rows, const QList<State> &columns)
{
    QWidget *page = nullptr;
    QGridLayout *grid = gridPage(page, title, int(columns.size()) + 1);
    for (int c = 0; c < columns.size(); ++c)
        grid->addWidget(caption(stateName(columns[c]), page), 1, c + 1);
    for (int r = 0; r < rows.size(); ++r) {
        grid->addWidget(caption(rows[r].name, page), r + 2, 0);
        for (int c = 0; c < columns.size(); ++c) {
            if (!rows[r].states.contains(columns[c])) {
                grid->addWidget(caption(QStringLiteral("–"), page), r + 2, c + 1);
                continue;
            }
            // Made without a parent and given to the page by the grid two lines down. The state is
            // applied in between, so it has to work on a control that has not been shown yet.
            QWidget *w = rows[r].make(columns[c]);
            apply(w, columns[c]);
            grid->addWidget(w, r + 2, c + 1, Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    // One past the last row and column: these empty tracks take the spare room, so the cells keep
    // their natural size.
    grid->setRowStretch(int(rows.size()) + 2, 1);
    grid->setColumnStretch(int(columns.size()) + 1, 1);
    return page;
}

const QList<State> kButtonStates{State::rest, State::hovered, State::pressed, State::disabled, State::focused};
// Without the disabled state, for controls that are shown as enabled throughout. In a table with
// kButtonStates as its columns, their rows get a dash under "disabled".
const QList<State> kAlwaysEnabled{State::rest, State::hovered, State::pressed, State::focused};

QWidget *buttons()
{
    // Stands in where a control needs an action. The last row passes an empty action instead, to
    // show the text button with nothing to do; it lists rest alone and so gets four dashes.
    const auto noop = [] {};
    const QList<Row> rows{
        {QStringLiteral("AppButton primary"), [=](State) { return new AppButton(noop, QStringLiteral("Apply")); },
         kAlwaysEnabled},
        {QStringLiteral("AppButton primary, icon"),
         [=](State) { return new AppButton(noop, QStringLiteral("Try again"), AppIcons::retry()); }, kAlwaysEnabled},
        {QStringLiteral("AppButton secondary"),
         [=](State) { return new AppButton(noop, QStringLiteral("Reset"), {}, AppButtonType::secondary); },
         kAlwaysEnabled},
        {QStringLiteral("AppButton secondary, icon"),
         [=](State) {
             return new AppButton(noop, QStringLiteral("Reset"), AppIcons::retry(), AppButtonType::secondary);
         },
         kAlwaysEnabled},
        {QStringLiteral("AppTextButton"), [=](State) { return new AppTextButton(noop, QStringLiteral("Select all")); },
         kButtonStates},
        {QStringLiteral("AppTextButton, no action"),
         [](State) { return new AppTextButton({}, QStringLiteral("Inert")); },
         {State::rest}},
    };
    return table(QStringLiteral("Buttons"), rows, kButtonStates);
}

// The row would allow keyboard focus too, but the columns leave it out; googleButtonFocused()
// shows that state on a page of its own.
QWidget *googleButton()
{
    const QList<Row> rows{
        {QStringLiteral("GoogleAuthButton"),
         [](State) {
             auto *b = new GoogleAuthButton(QStringLiteral("Sign in with Google"), [] {});
             b->setFixedWidth(360);
             return b;
         },
         kAlwaysEnabled},
    };
    auto *page = table(QStringLiteral("Google sign-in"), rows, {State::rest, State::hovered, State::pressed});
    return page;
}

QWidget *googleButtonFocused()
{
    const QList<Row> rows{
        {QStringLiteral("GoogleAuthButton"),
         [](State) {
             auto *b = new GoogleAuthButton(QStringLiteral("Sign in with Google"), [] {});
             b->setFixedWidth(360);
             return b;
         },
         kAlwaysEnabled},
    };
    return table(QStringLiteral("Google sign-in, keyboard focus"), rows, {State::focused});
}

QWidget *checkBoxes()
{
    // Takes the starting value and returns the function a Row needs. The value is captured by copy
    // because the inner function is called after this one has returned.
    const auto make = [](bool value) {
        return [value](State) {
            auto *box = new AppCheckBox(value, {}, value ? QStringLiteral("Secure") : QStringLiteral("Insecure"));
            box->setFixedWidth(220);
            // Set after construction because the function needs the pointer to the finished box.
            // The box is made with an empty action, so this is what turns it over on a tap.
            box->gestureArea().setOnTap([box] { box->setValue(!box->value()); });
            return box;
        };
    };
    const QList<Row> rows{
        {QStringLiteral("unchecked"), make(false), kAlwaysEnabled},
        {QStringLiteral("checked"), make(true), kAlwaysEnabled},
    };
    return table(QStringLiteral("Check boxes"), rows, kAlwaysEnabled);
}

QWidget *textFields()
{
    QWidget *page = nullptr;
    QGridLayout *grid = gridPage(page, QStringLiteral("Text fields"), 2);
    // Places a field in the given row next to its caption. The fields are made without a parent
    // and get the page as theirs when the grid takes them.
    const auto add = [&](int row, const QString &name, AppTextField *field) {
        field->setFixedWidth(160);
        grid->addWidget(caption(name, page), row, 0);
        grid->addWidget(field, row, 1, Qt::AlignLeft);
    };
    add(1, QStringLiteral("empty, label"), new AppTextField(QStringLiteral("Go to page"), {}));
    auto *filled = new AppTextField(QStringLiteral("Go to page"), {});
    filled->setText(QStringLiteral("12"));
    add(2, QStringLiteral("filled"), filled);
    auto *focused = new AppTextField(QStringLiteral("Go to page"), {});
    focused->setText(QStringLiteral("3"));
    // The mark goes on the line edit inside and not on the field around it, as that is the widget
    // that takes the typing.
    focused->lineEdit()->setProperty("galleryFocus", true);
    add(3, QStringLiteral("focused"), focused);
    auto *readOnly = new AppTextField(QStringLiteral("Go to page"), {});
    readOnly->setReadOnly(true);
    add(4, QStringLiteral("read-only"), readOnly);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget *loaders()
{
    QWidget *page = nullptr;
    QGridLayout *grid = gridPage(page, QStringLiteral("Loaders"), 4);
    grid->setHorizontalSpacing(32);
    const QList<std::pair<QString, AppLoaderSize>> sizes{{QStringLiteral("big 56"), AppLoaderSize::big},
                                                         {QStringLiteral("medium 36"), AppLoaderSize::medium},
                                                         {QStringLiteral("small 22"), AppLoaderSize::small},
                                                         {QStringLiteral("extraSmall 12"), AppLoaderSize::extraSmall}};
    // Caption and loader share column i, in rows 1 and 2, so the four sizes stand next to each
    // other for comparison.
    for (int i = 0; i < sizes.size(); ++i) {
        grid->addWidget(caption(sizes[i].first, page), 1, i);
        grid->addWidget(new AppLoader(sizes[i].second, page), 2, i, Qt::AlignLeft);
    }
    auto *loading = new LoadingWidget(AppLoaderSize::medium, page);
    loading->setFixedSize(320, 120);
    grid->addWidget(caption(QStringLiteral("LoadingWidget"), page), 3, 0);
    // Spans the four loader columns; in the first column alone its 320 px would push the other
    // loaders far to the right.
    grid->addWidget(loading, 4, 0, 1, 4, Qt::AlignLeft);
    grid->setRowStretch(5, 1);
    return page;
}

// A picture put into the cache under a web address, as if it had arrived: the cache fetches
// nothing but http and https, and the gallery runs without a server.
QString sampleAvatarUrl()
{
    // Names under .invalid are reserved and never resolve, so this address cannot reach a real
    // host.
    const QUrl url(QStringLiteral("https://gallery.corvane.invalid/avatar.png"));
    // More than twice the 44 px at which images() shows it, so the picture is scaled down and not
    // up, even at a display scale of 2.
    QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0x3E, 0xA2, 0xFF));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::white);
    QFont f = AppTextStyles::manrope(40, 700).font();
    p.setFont(f);
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("AK"));
    // Painting ends before the image is handed on, as copying a QImage that is still being painted
    // makes a deep copy.
    p.end();
    NetworkImageCache::instance().preload(url, image);
    return url.toString();
}

// Here `row` moves on after a caption and after the last picture of a line, so pictures in the
// same line share its value: captions land in rows 1, 3 and 5, pictures in 2, 4 and 6.
QWidget *images()
{
    QWidget *page = nullptr;
    QGridLayout *grid = gridPage(page, QStringLiteral("Images"), 6);
    grid->setVerticalSpacing(12);
    int row = 1;
    grid->addWidget(caption(QStringLiteral("avatar: none / broken address / loaded"), page), row++, 0, 1, 6);
    grid->addWidget(new AppNetworkImageWidget(std::nullopt, 44, page), row, 0);
    // The address points at this machine, so the failing case needs no network.
    grid->addWidget(new AppNetworkImageWidget(QStringLiteral("http://127.0.0.1:9/none.png"), 44, page), row, 1);
    // The argument is worked out before the widget is constructed, so the picture is already in
    // the cache when the widget is given its address.
    grid->addWidget(new AppNetworkImageWidget(sampleAvatarUrl(), 44, page), row++, 2);
    grid->addWidget(caption(QStringLiteral("flags: pl us gb de jp, unknown \"zz\" (nothing)"), page), row++, 0, 1, 6);
    const QStringList codes{QStringLiteral("pl"), QStringLiteral("us"), QStringLiteral("gb"),
                            QStringLiteral("de"), QStringLiteral("jp"), QStringLiteral("zz")};
    for (int i = 0; i < codes.size(); ++i)
        grid->addWidget(new CountryFlagWidget(codes[i], QSize(28, 21), page), row, i, Qt::AlignLeft);
    ++row;
    grid->addWidget(caption(QStringLiteral("operating systems: windows linux macos other"), page), row++, 0, 1, 6);
    const QList<domain::OperatingSystem> systems{domain::OperatingSystem::windows, domain::OperatingSystem::linux_,
                                                 domain::OperatingSystem::macos, domain::OperatingSystem::unknown};
    for (int i = 0; i < systems.size(); ++i)
        grid->addWidget(new OperatingSystemWidget(systems[i], page), row, i, Qt::AlignLeft);
    // The loop above left `row` on the line of the operating systems, so the first empty row is
    // the one after it.
    grid->setRowStretch(row + 1, 1);
    grid->setColumnStretch(6, 1);
    return page;
}

QWidget *texts()
{
    QWidget *page = nullptr;
    QVBoxLayout *column = columnPage(page, QStringLiteral("Texts"));
    column->addWidget(caption(QStringLiteral("WelcomeTextWidget"), page));
    column->addWidget(new WelcomeTextWidget(page));
    column->addWidget(caption(QStringLiteral("TextWithHighlight: line break, link, colored, markup-like text"), page));
    // The sample mixes the tags the widget is to style, the colored part and the link, with a bold
    // tag and an ampersand that should appear just as typed.
    column->addWidget(new TextWithHighlight(
        QStringLiteral("First line with <colored>highlight</colored>\nSecond line with <a href=\"x\">a link</a> "
                       "and <b>not bold</b> & friends"),
        AppTextStyles::manrope16Regular(), colors().greyText, colors().linkBlue, colors().accentRed,
        [](const QString &) {}, page));
    column->addWidget(caption(QStringLiteral("AppLabel elided at 200 px"), page));
    auto *elided = new AppLabel(QStringLiteral("A very long employee name that does not fit"),
                                AppTextStyles::manrope14Regular(), colors().darkText, page);
    elided->setElided(true);
    // The width has to be smaller than the text needs, or there would be nothing to cut off.
    elided->setFixedWidth(200);
    column->addWidget(elided);
    column->addStretch(1);
    return page;
}

QWidget *surfaces()
{
    QWidget *page = nullptr;
    QVBoxLayout *column = columnPage(page, QStringLiteral("Surfaces"));
    // The footer sits on the page's bottom edge.
    column->setContentsMargins(24, 24, 24, 0);
    column->addWidget(caption(QStringLiteral("AppShadowBox"), page));
    // Made without a parent, as it is handed to the shadow box as its content. Its margins keep
    // the text 24 px away from the box's edges.
    auto *inner =
        new AppLabel(QStringLiteral("Content on a shadow box"), AppTextStyles::manrope14Regular(), colors().darkText);
    inner->setContentsMargins(24, 24, 24, 24);
    auto *box = new AppShadowBox(inner, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge, page);
    box->setFixedWidth(320);
    column->addWidget(box);
    // Pushes everything after it down; together with the bottom margin of 0 this puts the footer
    // right on the edge.
    column->addStretch(1);
    column->addWidget(caption(QStringLiteral("AppFooterWidget"), page));
    auto *footer = new AppFooterWidget(page);
    column->addWidget(footer);
    return page;
}

} // namespace

// Takes the running animations below `root` to their end at once, so a picture shows the finished
// state and not a moment of a fade. Ending one may start another, so it searches again until a
// round finds nothing running. The limit of eight rounds makes it return even when an animation
// never ends.
void settleAnimations(QWidget *root)
{
    for (int round = 0; round < 8; ++round) {
        bool any = false;
        for (auto *controller : root->findChildren<AnimationController *>()) {
            if (controller->isAnimating()) {
                any = true;
                // An animation that plays once gives its last value and stops when its time
                // reaches the duration. One that repeats goes on running, and it is for those that
                // the rounds are limited.
                controller->animation()->setCurrentTime(controller->animation()->duration());
            }
        }
        if (!any)
            return;
    }
}

// Puts the sections in their final order: basic controls, lists, popups, then screens. The entries
// carry functions that build a page when called, so collecting them creates no widgets.
QList<GallerySection> gallerySections()
{
    // The size handed to the screens, which fill a whole window; pages with {} leave their size
    // unset.
    const QSize window(1300, 800);
    QList<GallerySection> sections{
        {QStringLiteral("buttons"), buttons, {}},
        {QStringLiteral("google-button"), googleButton, {}},
        {QStringLiteral("google-button-focused"), googleButtonFocused, {}},
        {QStringLiteral("check-boxes"), checkBoxes, {}},
        {QStringLiteral("text-fields"), textFields, {}},
        {QStringLiteral("loaders"), loaders, {}},
        {QStringLiteral("images"), images, {}},
        {QStringLiteral("texts"), texts, {}},
        {QStringLiteral("surfaces"), surfaces, QSize(1300, 400)},
    };
    sections += listSections();
    sections += popupSections();
    for (const GallerySection &screen : galleryScreens(window))
        sections.append(screen);
    return sections;
}

} // namespace corvane::gallery
