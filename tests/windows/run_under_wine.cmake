# Runs one test program under Wine for ctest. With EXPECT=pass it succeeds only when the program exits
# with 0 AND printed SUCCESS_LINE: a crash that still printed the line, or an exit code of 0 without
# it, both fail. With EXPECT=crash it succeeds only when the program reported a crash (the test main's
# "FATAL:" line) and exited with a non-zero code.
# -DWINE=<loader> -DEXE=<program> [-DARGS=<list>] -DEXPECT=pass|crash -DSUCCESS_LINE=.. -DVERDICT_LINE=..
foreach(var WINE EXE EXPECT SUCCESS_LINE VERDICT_LINE)
    if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
        message(FATAL_ERROR "run_under_wine: ${var} is not set")
    endif()
endforeach()

# Output goes through files, not pipes: Wine's server and helper processes inherit the handles and
# outlive the program, and a pipe would keep this script waiting until they exit.
get_filename_component(exe_name "${EXE}" NAME_WE)
string(RANDOM LENGTH 8 run_id)
set(out_file "${CMAKE_CURRENT_BINARY_DIR}/${exe_name}.${run_id}.out")
set(err_file "${CMAKE_CURRENT_BINARY_DIR}/${exe_name}.${run_id}.err")
execute_process(COMMAND ${WINE} ${EXE} ${ARGS}
    RESULT_VARIABLE exit_code
    OUTPUT_FILE "${out_file}"
    ERROR_FILE "${err_file}")
file(READ "${out_file}" out)
file(READ "${err_file}" err)
file(REMOVE "${out_file}" "${err_file}")
message("${out}")
if(err)
    message("${err}")
endif()
message("wine-run: ${EXE} exited with ${exit_code}")

string(FIND "${out}" "${SUCCESS_LINE}" success_at)
if(EXPECT STREQUAL "crash")
    string(FIND "${out}${err}" "FATAL: " fatal_at)
    if(exit_code STREQUAL "0" OR fatal_at EQUAL -1)
        message(FATAL_ERROR "wine-run: a crash was expected to be reported with a non-zero exit code")
    endif()
    message("${VERDICT_LINE}")
    return()
endif()

if(NOT exit_code STREQUAL "0")
    message(FATAL_ERROR "wine-run: non-zero exit code ${exit_code}")
endif()
if(success_at EQUAL -1)
    message(FATAL_ERROR "wine-run: exit code 0 but no \"${SUCCESS_LINE}\"")
endif()
message("${VERDICT_LINE}")
