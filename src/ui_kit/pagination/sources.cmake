list(APPEND CORVANE_UI_KIT_EXTRA_SOURCES
    pagination/page_button.cpp pagination/page_button.h
    pagination/page_items.cpp pagination/page_items.h
    pagination/pagination_widget.cpp pagination/pagination_widget.h
    pagination/select_page_input_widget.cpp pagination/select_page_input_widget.h
    pagination/widget_join.cpp pagination/widget_join.h)
