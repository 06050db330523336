# The client's SVG assets are drawn at run time from vector recordings (QPicture) that a build-machine
# tool, corvane-pictures, makes from them at build time; the program itself links no SVG renderer.
# The same tool draws the application icon's bitmaps (the Linux package's hicolor PNGs and the Windows
# .ico).
#
# A native build builds the tool (it links Qt SVG). A cross build cannot run what it builds, so it is
# given the tool of a host build of this tree:
#   cmake --build <host build> --target corvane-pictures
#   cmake ... -DCORVANE_HOST_TOOLS=<host build>/bin
# With CORVANE_HOST_TOOLS set, the build runs <dir>/corvane-pictures and never looks for Qt SVG.
#
# What other parts of the build use:
#   CORVANE_PICTURES_TOOL          the tool's command (a path or a generator expression)
#   CORVANE_PICTURES_TOOL_DEPENDS  what a custom command running it depends on
#   CORVANE_APP_ICON_ICO           the Windows icon file (16, 24, 32, 48, 64, 128 and 256 px);
#                                  target corvane_app_icon_ico makes it

set(CORVANE_HOST_TOOLS "" CACHE PATH
    "Folder holding corvane-pictures built for the build machine (required by a cross build)")

if(CORVANE_HOST_TOOLS)
    set(CORVANE_PICTURES_TOOL "${CORVANE_HOST_TOOLS}/corvane-pictures")
    if(NOT EXISTS "${CORVANE_PICTURES_TOOL}")
        message(FATAL_ERROR "CORVANE_HOST_TOOLS: no ${CORVANE_PICTURES_TOOL}; build the target corvane-pictures "
                            "in a host build of this tree and point CORVANE_HOST_TOOLS at its bin folder")
    endif()
    set(CORVANE_PICTURES_TOOL_DEPENDS "${CORVANE_PICTURES_TOOL}")
elseif(CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "A cross build runs the picture tool of a host build: build the target corvane-pictures "
                        "in a host build of this tree and pass -DCORVANE_HOST_TOOLS=<host build>/bin")
else()
    find_package(Qt6 6.4 REQUIRED COMPONENTS Svg)
    add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../tools/pictures ${PROJECT_BINARY_DIR}/tools/pictures)
    set(CORVANE_PICTURES_TOOL $<TARGET_FILE:corvane-pictures>)
    set(CORVANE_PICTURES_TOOL_DEPENDS corvane-pictures)
endif()

set(CORVANE_APP_ICON_SVG ${PROJECT_SOURCE_DIR}/assets/visual/images/app_icon.svg)
set(CORVANE_APP_ICON_ICO ${PROJECT_BINARY_DIR}/pictures/${CORVANE_PACKAGE_NAME}.ico)
add_custom_command(OUTPUT ${CORVANE_APP_ICON_ICO}
    COMMAND ${CORVANE_PICTURES_TOOL} ico ${CORVANE_APP_ICON_SVG} ${CORVANE_APP_ICON_ICO} 16 24 32 48 64 128 256
    DEPENDS ${CORVANE_PICTURES_TOOL_DEPENDS} ${CORVANE_APP_ICON_SVG}
    COMMENT "Drawing the Windows application icon")
add_custom_target(corvane_app_icon_ico ALL DEPENDS ${CORVANE_APP_ICON_ICO})
