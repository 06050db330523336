#pragma once

#include "domain/user/user.h"
#include "ui_kit/header/menu_item.h"

#include <QWidget>

namespace corvane::ui {

class AnimationController;
class AppIconWidget;
class MenuWrapper;
class UserInfo;

// The signed-in user in the header's right corner; a click opens the menu and turns the chevron.
class HeaderItem : public QWidget
{
    Q_OBJECT

public:
    HeaderItem(const domain::User &user, QList<MenuItem> items, QWidget *parent = nullptr);

    void setUser(const domain::User &user);
    MenuWrapper *menu() const { return m_menu; }

    static constexpr int chevronTurnMs = 200;

private:
    UserInfo *m_info = nullptr;
    AppIconWidget *m_chevron = nullptr;
    AnimationController *m_turn = nullptr;
    MenuWrapper *m_menu = nullptr;
};

// The bar across the top of the signed-in window: the logo above the side bar's width, a divider
// in line with the expanded side bar's edge, and the user at the right.
class AppHeader : public QWidget
{
    Q_OBJECT

public:
    explicit AppHeader(HeaderItem *item, QWidget *parent = nullptr);

    static constexpr int preferredHeight = 76;
};

} // namespace corvane::ui
