list(APPEND CORVANE_UI_KIT_EXTRA_SOURCES
    table/app_table.cpp table/app_table.h
    table/app_table_cell.cpp table/app_table_cell.h
    table/app_table_column.cpp table/app_table_column.h
    table/app_table_model.cpp table/app_table_model.h
    table/app_table_row.h
    table/app_table_view.cpp table/app_table_view.h
    table/page_state.cpp table/page_state.h
    table/secure_status_widget.cpp table/secure_status_widget.h)
