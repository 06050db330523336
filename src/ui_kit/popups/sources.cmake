# Sources of the popup layer.
list(APPEND CORVANE_UI_KIT_EXTRA_SOURCES
    popups/popup_notifications_widget.cpp popups/popup_notifications_widget.h)
