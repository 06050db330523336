# The executable's version resource, generated from the project version and the build number. Used by
# the client's Windows build and by the Wine tests, so both carry exactly the same resource.

set(CORVANE_COMPANY_NAME "Corvane" CACHE STRING "CompanyName of the Windows version resource")

# corvane_version_resource(<out_var> APP_NAME .. PACKAGE_NAME .. COMPANY_NAME .. VERSION a.b.c BUILD_NUMBER n)
# writes <binary dir>/<PACKAGE_NAME>_version.rc and stores its path in <out_var>.
function(corvane_version_resource out_var)
    cmake_parse_arguments(ARG "" "APP_NAME;PACKAGE_NAME;COMPANY_NAME;VERSION;BUILD_NUMBER" "" ${ARGN})
    if(NOT ARG_VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
        message(FATAL_ERROR "Version resource: version \"${ARG_VERSION}\" is not major.minor.patch")
    endif()
    set(parts ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3})
    if(NOT ARG_BUILD_NUMBER MATCHES "^[0-9]+$")
        message(FATAL_ERROR "Version resource: build number \"${ARG_BUILD_NUMBER}\" is not a whole number")
    endif()
    # Each field of the binary version is 16 bits wide; a larger value would wrap silently.
    foreach(part IN LISTS parts ITEMS ${ARG_BUILD_NUMBER})
        if(part GREATER 65535)
            message(FATAL_ERROR "Version resource: ${part} does not fit a 16-bit version field")
        endif()
    endforeach()
    list(GET parts 0 RC_MAJOR)
    list(GET parts 1 RC_MINOR)
    list(GET parts 2 RC_PATCH)
    set(RC_BUILD ${ARG_BUILD_NUMBER})
    # A quote inside a resource string is written twice.
    string(REPLACE "\"" "\"\"" RC_APP_NAME "${ARG_APP_NAME}")
    string(REPLACE "\"" "\"\"" RC_PACKAGE_NAME "${ARG_PACKAGE_NAME}")
    string(REPLACE "\"" "\"\"" RC_COMPANY_NAME "${ARG_COMPANY_NAME}")
    set(out "${CMAKE_CURRENT_BINARY_DIR}/${ARG_PACKAGE_NAME}_version.rc")
    configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/version_resource.rc.in" "${out}" @ONLY)
    set(${out_var} "${out}" PARENT_SCOPE)
endfunction()
