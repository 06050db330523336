# Interim, for the Windows cross build only: the client still includes Qt WebSockets and Qt SVG, which
# cannot be built for Windows here. With CORVANE_WINDOWS_HEADER_STAND_INS=ON their headers come from
# the build machine's Qt (same version), so every source file compiles; the executable then fails to
# link on exactly their symbols. Goes away when the client no longer includes them.
option(CORVANE_WINDOWS_HEADER_STAND_INS "Compile against the host's Qt WebSockets/SVG headers (links fail)" OFF)
foreach(module WebSockets Svg)
    find_package(Qt6${module} QUIET)
    if(NOT TARGET Qt6::${module} AND CORVANE_WINDOWS_HEADER_STAND_INS)
        add_library(Qt6::${module} INTERFACE IMPORTED)
        set_target_properties(Qt6::${module} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
            "/usr/include/x86_64-linux-gnu/qt6;/usr/include/x86_64-linux-gnu/qt6/Qt${module}")
        target_link_libraries(Qt6::${module} INTERFACE Qt6::Core)
    endif()
endforeach()
if(NOT TARGET QCoro6::WebSockets)
    add_library(QCoro6::WebSockets INTERFACE IMPORTED)
    target_link_libraries(QCoro6::WebSockets INTERFACE QCoro6::Core)
endif()
