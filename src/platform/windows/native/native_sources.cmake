# The Qt-free Windows layer: compiled into corvane_platform by the client's Windows build and into
# the MinGW test build (tests/windows). Paths are absolute so both can include this file.
set(CORVANE_WINDOWS_NATIVE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/device_serial.cpp ${CMAKE_CURRENT_LIST_DIR}/device_serial.h
    ${CMAKE_CURRENT_LIST_DIR}/dpapi_protection.cpp ${CMAKE_CURRENT_LIST_DIR}/dpapi_protection.h
    ${CMAKE_CURRENT_LIST_DIR}/interface_change_watch.cpp ${CMAKE_CURRENT_LIST_DIR}/interface_change_watch.h
    ${CMAKE_CURRENT_LIST_DIR}/machine_folder.cpp ${CMAKE_CURRENT_LIST_DIR}/machine_folder.h
    ${CMAKE_CURRENT_LIST_DIR}/native_error.cpp ${CMAKE_CURRENT_LIST_DIR}/native_error.h
    ${CMAKE_CURRENT_LIST_DIR}/network_adapters.cpp ${CMAKE_CURRENT_LIST_DIR}/network_adapters.h
    ${CMAKE_CURRENT_LIST_DIR}/power_broadcast.cpp ${CMAKE_CURRENT_LIST_DIR}/power_broadcast.h
    ${CMAKE_CURRENT_LIST_DIR}/run_key.cpp ${CMAKE_CURRENT_LIST_DIR}/run_key.h
    ${CMAKE_CURRENT_LIST_DIR}/tcp_keep_alive.cpp ${CMAKE_CURRENT_LIST_DIR}/tcp_keep_alive.h
    ${CMAKE_CURRENT_LIST_DIR}/utf.cpp ${CMAKE_CURRENT_LIST_DIR}/utf.h
    ${CMAKE_CURRENT_LIST_DIR}/version_resource.cpp ${CMAKE_CURRENT_LIST_DIR}/version_resource.h
    ${CMAKE_CURRENT_LIST_DIR}/winsparkle_library.cpp ${CMAKE_CURRENT_LIST_DIR}/winsparkle_library.h
    ${CMAKE_CURRENT_LIST_DIR}/wmi_query.cpp ${CMAKE_CURRENT_LIST_DIR}/wmi_query.h
    ${CMAKE_CURRENT_LIST_DIR}/wmi_variant.cpp ${CMAKE_CURRENT_LIST_DIR}/wmi_variant.h)
set(CORVANE_WINDOWS_NATIVE_LIBS crypt32 version iphlpapi ws2_32 ole32 oleaut32 wbemuuid advapi32 shell32)
# Windows 10 API level, UTF-16 entry points, no min/max macros.
set(CORVANE_WINDOWS_NATIVE_DEFINITIONS WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE _WIN32_WINNT=0x0A00
    NTDDI_VERSION=0x0A000000)
