list(APPEND CORVANE_UI_KIT_EXTRA_SOURCES
    dates/app_calendar_date_picker.cpp dates/app_calendar_date_picker.h
    dates/app_calender_date_picker_widget.cpp dates/app_calender_date_picker_widget.h
    dates/calendar_grid_accessible.cpp dates/calendar_grid_accessible.h
    dates/calendar_month_grid.cpp dates/calendar_month_grid.h
    dates/date_range_selection.cpp dates/date_range_selection.h
    dates/day_widget.cpp dates/day_widget.h)
