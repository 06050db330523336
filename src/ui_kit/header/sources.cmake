# The header of the signed-in window and its drop-down menu.
list(APPEND CORVANE_UI_KIT_EXTRA_SOURCES
    header/app_header.cpp header/app_header.h
    header/menu_item.h
    header/menu_widget.cpp header/menu_widget.h
    header/menu_wrapper.cpp header/menu_wrapper.h
    header/ui_kit_user.cpp header/ui_kit_user.h
    header/user_info.cpp header/user_info.h)
