/*
 * Maps the domain user to the header's own value; with neither picture present, the avatar stays
 * absent.
 */
#include "ui_kit/header/ui_kit_user.h"

namespace corvane::ui::UiKitUserMapper {

User userToUlKit(const domain::User &user)
{
    return User{user.fullName(), user.jobTitle,
                user.linkProfilePictureMini ? user.linkProfilePictureMini : user.linkProfilePicture};
}

} // namespace corvane::ui::UiKitUserMapper
