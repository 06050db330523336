#include "ui_kit/popups/popup_notifications_widget.h"

#include "core/localization/app_localization.h"
#include "ui_kit/theme/app_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::ui {

namespace {
constexpr int kPopupWidth = 360;
constexpr int kMargin = 16;
constexpr int kSpacing = 8;

QWidget *buildCard(const PopupRequest &request, QWidget *parent)
{
    auto *card = new QWidget(parent);
    card->setObjectName(QStringLiteral("popupNotification"));
    card->setAutoFillBackground(true);
    QPalette p = card->palette();
    p.setColor(QPalette::Window, colors().white);
    p.setColor(QPalette::WindowText, colors().darkText);
    card->setPalette(p);
    card->setAccessibleName(request.title);

    auto *row = new QHBoxLayout(card);
    auto *texts = new QVBoxLayout;
    auto *title = new QLabel(request.title, card);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::WindowText, colors().accentRed);
    title->setPalette(titlePalette);
    texts->addWidget(title);
    auto *message = new QLabel(request.message, card);
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texts->addWidget(message);
    if (request.details) {
        auto *details = new QLabel(*request.details, card);
        details->setWordWrap(true);
        QPalette dp = details->palette();
        dp.setColor(QPalette::WindowText, colors().greyText);
        details->setPalette(dp);
        texts->addWidget(details);
    }
    row->addLayout(texts, 1);
    auto *close = new QToolButton(card);
    close->setObjectName(QStringLiteral("popupClose"));
    close->setText(QStringLiteral("×"));
    close->setAutoRaise(true);
    close->setAccessibleName(AppLocalization::translate(QStringLiteral("popupNotification.removeAllButton")));
    row->addWidget(close, 0, Qt::AlignTop);
    card->setFixedWidth(kPopupWidth);
    card->adjustSize();
    return card;
}
} // namespace

PopupNotificationsWidget::PopupNotificationsWidget(QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_child)
        layout->addWidget(m_child);
}

int PopupNotificationsWidget::popupCount() const
{
    return int(m_popups.size());
}

void PopupNotificationsWidget::showPopup(const PopupRequest &request)
{
    QWidget *card = buildCard(request, this);
    m_popups.prepend(card);
    QPointer<QWidget> guard(card);
    auto remove = [this, guard] {
        if (!guard)
            return;
        m_popups.removeOne(guard.data());
        guard->deleteLater();
        layoutPopups();
    };
    connect(card->findChild<QToolButton *>(QStringLiteral("popupClose")), &QToolButton::clicked, card, remove);
    if (!request.persistent)
        QTimer::singleShot(popupLifetimeMs, card, remove);
    card->show();
    layoutPopups();
}

void PopupNotificationsWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPopups();
}

void PopupNotificationsWidget::layoutPopups()
{
    int y = kMargin;
    for (QWidget *card : std::as_const(m_popups)) {
        card->move(width() - card->width() - kMargin, y);
        card->raise();
        y += card->height() + kSpacing;
    }
}

} // namespace corvane::ui
