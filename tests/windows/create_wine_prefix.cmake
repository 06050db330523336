# Creates a fresh Wine prefix at PREFIX (the environment carries WINEPREFIX, WINEDEBUG and the DLL
# overrides that keep wineboot from offering Mono and Gecko installers). Waits until the server has
# written everything, so the tests start from a complete prefix.
# -DWINE=<loader> -DWINESERVER=<server> -DPREFIX=<dir>
file(REMOVE_RECURSE "${PREFIX}")
# Into a file: a pipe would stay open as long as Wine's background processes live.
set(log "${PREFIX}.boot.log")
execute_process(COMMAND ${WINE} wineboot --init RESULT_VARIABLE boot_result OUTPUT_FILE "${log}" ERROR_FILE "${log}")
if(WINESERVER)
    execute_process(COMMAND ${WINESERVER} --wait)
endif()
if(NOT boot_result STREQUAL "0" OR NOT EXISTS "${PREFIX}/system.reg")
    file(READ "${log}" out)
    message("${out}")
    message(FATAL_ERROR "Creating the Wine prefix ${PREFIX} failed (wineboot: ${boot_result})")
endif()
message("Wine prefix ready: ${PREFIX}")
