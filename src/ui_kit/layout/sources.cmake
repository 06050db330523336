# Layouts the stock ones do not cover.
list(APPEND CORVANE_UI_KIT_EXTRA_SOURCES
    layout/flow_layout.cpp layout/flow_layout.h)
