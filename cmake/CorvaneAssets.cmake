# Pictures and fonts travel inside the binary as Qt resources, so the executable needs no files beside it.
# An SVG asset assets/visual/icons/x.svg travels as its recording ":/assets/visual/icons/x.picture"
# (made at build time by the picture tool, cmake/CorvanePictures.cmake); the world map, which the client
# draws with its own outline renderer, travels as the SVG itself. A font is ":/assets/fonts/<file>.ttf".
# The lists are globbed with CONFIGURE_DEPENDS, so an asset added by scripts/fetch-assets.sh is picked
# up by the next build without re-running CMake by hand.

# SVG files kept as they are rather than recorded.
set(CORVANE_SVG_KEPT assets/visual/images/world_map.svg)

function(corvane_add_ui_assets target)
    cmake_path(GET CMAKE_CURRENT_FUNCTION_LIST_DIR PARENT_PATH root)
    file(GLOB_RECURSE visual CONFIGURE_DEPENDS RELATIVE "${root}" "${root}/assets/visual/*")
    file(GLOB fonts CONFIGURE_DEPENDS "${root}/assets/fonts/*.ttf")
    if(NOT visual OR NOT fonts)
        message(FATAL_ERROR "corvane_add_ui_assets: no pictures or fonts under ${root}/assets")
    endif()
    list(SORT visual)
    set(kept)
    set(svgs)
    set(svg_files)
    set(recordings)
    set(recorded_root "${CMAKE_CURRENT_BINARY_DIR}/recorded")
    foreach(file IN LISTS visual)
        if(file MATCHES "\\.svg$" AND NOT file IN_LIST CORVANE_SVG_KEPT)
            list(APPEND svgs ${file})
            list(APPEND svg_files "${root}/${file}")
            string(REGEX REPLACE "\\.svg$" ".picture" recording "${file}")
            list(APPEND recordings "${recorded_root}/${recording}")
        else()
            list(APPEND kept "${root}/${file}")
        endif()
    endforeach()
    # One run records them all (about a second); it runs again only when an SVG or the tool changes.
    list(LENGTH svgs count)
    add_custom_command(OUTPUT ${recordings}
        COMMAND ${CORVANE_PICTURES_TOOL} record "${root}" "${recorded_root}" ${svgs}
        DEPENDS ${CORVANE_PICTURES_TOOL_DEPENDS} ${svg_files}
        COMMENT "Recording ${count} pictures"
        VERBATIM)
    # The default (non-BIG) mode: rcc's generated source compiles in a few seconds and needs no
    # object-file tricks; the resources are zlib-compressed inside it.
    qt_add_resources(${target} corvane_ui_pictures
        PREFIX "/"
        BASE "${recorded_root}"
        FILES ${recordings})
    qt_add_resources(${target} corvane_ui_assets
        PREFIX "/"
        BASE "${root}"
        FILES ${kept})
    # Fonts stay uncompressed: the font database then reads them where they lie in the executable
    # instead of holding a decompressed copy of every face on the heap.
    qt_add_resources(${target} corvane_ui_fonts
        PREFIX "/"
        BASE "${root}"
        OPTIONS --no-compress
        FILES ${fonts})
endfunction()
