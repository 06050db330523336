# Sources of the popup layer, kept apart so the layer can grow without touching the kit's list.
set(CORVANE_UI_KIT_POPUP_SOURCES
    popups/pausable_timer.cpp popups/pausable_timer.h
    popups/popup_alert_item_widget.cpp popups/popup_alert_item_widget.h
    popups/popup_close_button.cpp popups/popup_close_button.h
    popups/popup_notification_stack.cpp popups/popup_notification_stack.h
    popups/popup_notification_widget.cpp popups/popup_notification_widget.h
    popups/popup_notifications_widget.cpp popups/popup_notifications_widget.h
    popups/popups_animated_list.cpp popups/popups_animated_list.h
    popups/remove_all_popups_button.cpp popups/remove_all_popups_button.h
    popups/timer_clock.cpp popups/timer_clock.h)
