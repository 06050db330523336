# Pictures and fonts travel inside the binary as Qt resources, so the executable needs no files beside it.
# A file assets/visual/icons/x.svg is reachable as ":/assets/visual/icons/x.svg", a font as
# ":/assets/fonts/<file>.ttf". The lists are globbed with CONFIGURE_DEPENDS, so an asset added by
# scripts/fetch-assets.sh is picked up by the next build without re-running CMake by hand.

function(corvane_add_ui_assets target)
    cmake_path(GET CMAKE_CURRENT_FUNCTION_LIST_DIR PARENT_PATH root)
    file(GLOB_RECURSE visual CONFIGURE_DEPENDS "${root}/assets/visual/*")
    file(GLOB fonts CONFIGURE_DEPENDS "${root}/assets/fonts/*.ttf")
    if(NOT visual OR NOT fonts)
        message(FATAL_ERROR "corvane_add_ui_assets: no pictures or fonts under ${root}/assets")
    endif()
    # The default (non-BIG) mode: rcc's generated source compiles in a few seconds and needs no
    # object-file tricks; the resources are zlib-compressed inside it.
    qt_add_resources(${target} corvane_ui_assets
        PREFIX "/"
        BASE "${root}"
        FILES ${visual})
    # Fonts stay uncompressed: the font database then reads them where they lie in the executable
    # instead of holding a decompressed copy of every face on the heap.
    qt_add_resources(${target} corvane_ui_fonts
        PREFIX "/"
        BASE "${root}"
        OPTIONS --no-compress
        FILES ${fonts})
endfunction()
