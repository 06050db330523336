/*
 * Shows the avatar beside a column of name and job title. Constructor and later updates both fill
 * the texts through setUser(), so the rules for a missing job title live in one place.
 */
#include "ui_kit/header/user_info.h"

#include "ui_kit/controls/app_label.h"
#include "ui_kit/images/app_network_image_widget.h"
#include "ui_kit/theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace corvane::ui {

namespace {
constexpr int kAvatar = 44;
constexpr int kGap = 12;
constexpr int kTextWidth = 200;
constexpr int kLineGap = 2;
} // namespace

UserInfo::UserInfo(const User &user, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kGap);
    m_avatar = new AppNetworkImageWidget(user.avatar, kAvatar, this);
    row->addWidget(m_avatar);
    auto *texts = new QWidget(this);
    // Longer texts are elided at this width instead of widening the header.
    texts->setMaximumWidth(kTextWidth);
    auto *column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kLineGap);
    // Equal stretches above and below centre the lines vertically, also when the name stands
    // alone.
    column->addStretch(1);
    m_name = new AppLabel({}, AppTextStyles::manrope12SemiBold(), colors().darkText, texts);
    m_name->setElided(true);
    column->addWidget(m_name);
    m_jobTitle = new AppLabel({}, AppTextStyles::manrope12Regular(), colors().greyText, texts);
    m_jobTitle->setElided(true);
    column->addWidget(m_jobTitle);
    column->addStretch(1);
    row->addWidget(texts);
    // The avatar already has this address, so setting it again returns early and starts no second
    // load.
    setUser(user);
}

void UserInfo::setUser(const User &user)
{
    m_avatar->setAddress(user.avatar);
    m_name->setText(user.name);
    m_jobTitle->setText(user.jobTitle.value_or(QString()));
    // A hidden label takes no room in the layout, whereas an empty visible one would push the name
    // off centre.
    m_jobTitle->setVisible(user.jobTitle.has_value() && !user.jobTitle->isEmpty());
}

} // namespace corvane::ui
