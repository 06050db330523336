# The program's own Windows resources, beside the version resource every executable of the platform
# layer gets: the application manifest (asInvoker, Windows 10/11, per-monitor DPI awareness v2) and the
# application icon.
#
# The icon is the picture tool's .ico (CORVANE_APP_ICON_ICO, cmake/CorvanePictures.cmake); a cross build
# runs the tool of a host build (CORVANE_HOST_TOOLS).

# corvane_app_resource(<target> APP_NAME .. APP_ID .. VERSION a.b.c BUILD_NUMBER n)
function(corvane_app_resource target)
    cmake_parse_arguments(ARG "" "APP_NAME;APP_ID;VERSION;BUILD_NUMBER" "" ${ARGN})
    set(dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources")
    set(MANIFEST_APP_ID "${ARG_APP_ID}")
    set(MANIFEST_APP_NAME "${ARG_APP_NAME}")
    set(MANIFEST_VERSION "${ARG_VERSION}.${ARG_BUILD_NUMBER}")
    configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/corvane.manifest.in" "${dir}/${target}.manifest" @ONLY)
    set(RC_MANIFEST "${dir}/${target}.manifest")

    # The picture tool's .ico (cmake/CorvanePictures.cmake: drawn from the app icon's SVG at build time).
    set(ico "${CORVANE_APP_ICON_ICO}")
    add_dependencies(${target} corvane_app_icon_ico)
    set(RC_ICON_LINE "1 ICON \"${ico}\"")
    configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/app_resource.rc.in" "${dir}/${target}.rc" @ONLY)
    target_sources(${target} PRIVATE "${dir}/${target}.rc")
    # windres does not see the icon and the manifest as dependencies of the resource script.
    set_source_files_properties("${dir}/${target}.rc" PROPERTIES OBJECT_DEPENDS "${ico};${RC_MANIFEST}")
endfunction()
