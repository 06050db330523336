# Checks the version resource generator's guards on the host (no Wine): values that cannot go into a
# 16-bit version field or are not numbers stop the configure step instead of wrapping silently, and
# quotes in names are escaped for the resource compiler.
# -DGENERATOR=<version_resource.cmake> -DWORK_DIR=<dir>
if(DEFINED CASE_VERSION)
    # One generation, run as a child so that a FATAL_ERROR can be observed by the parent.
    include("${GENERATOR}")
    corvane_version_resource(rc APP_NAME "${CASE_APP}" PACKAGE_NAME "corvane" COMPANY_NAME "Corvane"
        VERSION "${CASE_VERSION}" BUILD_NUMBER "${CASE_BUILD}")
    return()
endif()

file(MAKE_DIRECTORY "${WORK_DIR}")
function(generate out_result version build app)
    execute_process(COMMAND ${CMAKE_COMMAND} -DGENERATOR=${GENERATOR} -DCASE_VERSION=${version}
        -DCASE_BUILD=${build} "-DCASE_APP=${app}" -P "${CMAKE_CURRENT_LIST_FILE}"
        WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
    set(${out_result} ${result} PARENT_SCOPE)
endfunction()

foreach(bad "1.2.3|65536" "1.2.70000|1" "1.2|1" "1.2.3|abc" "1.2.3|-1" "v1.2.3|1")
    string(REPLACE "|" ";" parts "${bad}")
    list(GET parts 0 version)
    list(GET parts 1 build)
    generate(result "${version}" "${build}" "Corvane")
    if(result EQUAL 0)
        message(FATAL_ERROR "version ${version} build ${build} was accepted")
    endif()
endforeach()

generate(result "1.2.3" "65535" "Corvane \"Beta\"")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "version 1.2.3 build 65535 was refused")
endif()
file(READ "${WORK_DIR}/corvane_version.rc" rc)
foreach(expected "FILEVERSION 1,2,3,65535" "\"FileVersion\", \"1.2.3.65535\"" "\"ProductVersion\", \"1.2.3\""
        "\"ProductName\", \"Corvane \"\"Beta\"\"\"" "#pragma code_page(65001)")
    string(FIND "${rc}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "generated resource lacks: ${expected}")
    endif()
endforeach()
message("version resource generator: guards and escaping hold")
