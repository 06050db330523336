# Page frames: the scaffold every screen sits in and its back bar.
list(APPEND CORVANE_UI_KIT_EXTRA_SOURCES
    page/app_page_scaffold.cpp page/app_page_scaffold.h
    page/page_back_button.cpp page/page_back_button.h
    page/page_metrics.h)
