list(APPEND CORVANE_UI_KIT_EXTRA_SOURCES
    menu/menu_modal_layer.cpp menu/menu_modal_layer.h
    menu/menu_placement.cpp menu/menu_placement.h)
