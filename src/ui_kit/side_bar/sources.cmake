# The collapsible side bar of the signed-in window.
list(APPEND CORVANE_UI_KIT_EXTRA_SOURCES
    side_bar/app_side_bar.cpp side_bar/app_side_bar.h
    side_bar/side_bar_auto_collapse.cpp side_bar/side_bar_auto_collapse.h
    side_bar/side_bar_configs.h
    side_bar/side_bar_controller.cpp side_bar/side_bar_controller.h
    side_bar/side_bar_list_item.cpp side_bar/side_bar_list_item.h
    side_bar/side_bar_scaffold.cpp side_bar/side_bar_scaffold.h
    side_bar/side_bar_toggle_button.cpp side_bar/side_bar_toggle_button.h)
