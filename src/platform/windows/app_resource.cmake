# The program's own Windows resources, beside the version resource every executable of the platform
# layer gets: the application manifest (asInvoker, Windows 10/11, per-monitor DPI awareness v2) and the
# application icon.
#
# The icon is drawn from assets/visual/images/app_icon.svg by the build machine's corvane-render-icon
# (a native build: CORVANE_HOST_TOOLS names the folder that holds it in a cross build) and packed into
# an .ico by icoutils' icotool. Without either the program has no icon of its own, and configure says so.

set(CORVANE_HOST_TOOLS "" CACHE PATH "Cross builds: folder with the build machine's corvane-render-icon")

# corvane_app_resource(<target> APP_NAME .. APP_ID .. VERSION a.b.c BUILD_NUMBER n)
function(corvane_app_resource target)
    cmake_parse_arguments(ARG "" "APP_NAME;APP_ID;VERSION;BUILD_NUMBER" "" ${ARGN})
    set(dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources")
    set(MANIFEST_APP_ID "${ARG_APP_ID}")
    set(MANIFEST_APP_NAME "${ARG_APP_NAME}")
    set(MANIFEST_VERSION "${ARG_VERSION}.${ARG_BUILD_NUMBER}")
    configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/corvane.manifest.in" "${dir}/${target}.manifest" @ONLY)
    set(RC_MANIFEST "${dir}/${target}.manifest")

    set(RC_ICON_LINE "")
    if(DEFINED CORVANE_APP_ICON_ICO AND TARGET corvane_app_icon_ico)
        # The picture tool's .ico (cmake/CorvanePictures.cmake).
        set(ico "${CORVANE_APP_ICON_ICO}")
        add_dependencies(${target} corvane_app_icon_ico)
        set(RC_ICON_LINE "1 ICON \"${ico}\"")
    else()
        set(render "")
        if(CMAKE_CROSSCOMPILING)
            if(CORVANE_HOST_TOOLS AND EXISTS "${CORVANE_HOST_TOOLS}/corvane-render-icon")
                set(render "${CORVANE_HOST_TOOLS}/corvane-render-icon")
            endif()
        elseif(TARGET corvane-render-icon)
            set(render "$<TARGET_FILE:corvane-render-icon>")
        endif()
        find_program(CORVANE_ICOTOOL icotool)
        if(render AND CORVANE_ICOTOOL)
            set(svg "${PROJECT_SOURCE_DIR}/assets/visual/images/app_icon.svg")
            set(ico "${dir}/${target}.ico")
            set(sizes 16 20 24 32 40 48 64 128)
            set(pngs "")
            foreach(size IN LISTS sizes)
                list(APPEND pngs "${dir}/icon/${size}x${size}/apps/${target}.png")
            endforeach()
            # 256 px goes in as PNG (--raw), as Windows expects for that size.
            add_custom_command(OUTPUT "${ico}"
                COMMAND "${render}" "${svg}" "${dir}/icon" ${target} ${sizes} 256
                COMMAND "${CORVANE_ICOTOOL}" -c -o "${ico}" ${pngs} "--raw=${dir}/icon/256x256/apps/${target}.png"
                DEPENDS "${svg}" ${render}
                COMMENT "Drawing the application icon ${target}.ico"
                VERBATIM)
            add_custom_target(${target}_icon DEPENDS "${ico}")
            add_dependencies(${target} ${target}_icon)
            set(RC_ICON_LINE "1 ICON \"${ico}\"")
        endif()
    endif()
    if(RC_ICON_LINE)
        message(STATUS "${target}: application icon ${ico}")
    else()
        message(STATUS "${target}: no application icon (no host tool to draw it; cross builds: set CORVANE_HOST_TOOLS)")
    endif()
    configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/app_resource.rc.in" "${dir}/${target}.rc" @ONLY)
    target_sources(${target} PRIVATE "${dir}/${target}.rc")
    if(RC_ICON_LINE)
        # windres does not see the icon as a dependency of the resource script.
        set_source_files_properties("${dir}/${target}.rc" PROPERTIES OBJECT_DEPENDS "${ico};${RC_MANIFEST}")
    else()
        set_source_files_properties("${dir}/${target}.rc" PROPERTIES OBJECT_DEPENDS "${RC_MANIFEST}")
    endif()
endfunction()
