#pragma once

#include "ui_kit/header/ui_kit_user.h"

#include <QWidget>

namespace corvane::ui {

class AppLabel;
class AppNetworkImageWidget;

// The avatar with the name and job title beside it.
class UserInfo : public QWidget
{
    Q_OBJECT

public:
    explicit UserInfo(const User &user, QWidget *parent = nullptr);
    void setUser(const User &user);

private:
    AppNetworkImageWidget *m_avatar = nullptr;
    AppLabel *m_name = nullptr;
    AppLabel *m_jobTitle = nullptr;
};

} // namespace corvane::ui
