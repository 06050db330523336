# The NSIS setup program for a person installing by hand, made by CPack from a finished deployment
# folder (corvane.exe, the Qt and MinGW DLLs, the plug-in folders, policy\). Self-contained: it
# needs only CORVANE_DEPLOY_DIR (that folder) and CORVANE_WINDOWS_VERSION (a.b.c), so it works from
# packaging/windows/CMakeLists.txt (what scripts/package-windows.sh configures) and from the client's
# own Windows build alike (include it after setting those two; it calls include(CPack)).
# Per-machine into Program Files\Corvane, a Start-menu entry, an uninstaller, silent with /S.

if(NOT CORVANE_DEPLOY_DIR OR NOT EXISTS "${CORVANE_DEPLOY_DIR}/corvane.exe")
    message(FATAL_ERROR "CORVANE_DEPLOY_DIR must name a deployment folder with corvane.exe (got '${CORVANE_DEPLOY_DIR}')")
endif()
if(NOT CORVANE_WINDOWS_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
    message(FATAL_ERROR "CORVANE_WINDOWS_VERSION must be a.b.c (got '${CORVANE_WINDOWS_VERSION}')")
endif()

install(DIRECTORY "${CORVANE_DEPLOY_DIR}/" DESTINATION . USE_SOURCE_PERMISSIONS)

# A 64-bit setup program (NSIS's amd64 stub): it writes the 64-bit registry view and Program
# Files, and runs where no 32-bit layer is (Wine without wine32). The NSIS64 generator alone only
# changes the default folder.
set(CPACK_GENERATOR NSIS64)
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_PACKAGE_NAME Corvane)
set(CPACK_PACKAGE_VENDOR Corvane)
set(CPACK_PACKAGE_VERSION ${CORVANE_WINDOWS_VERSION})
string(REPLACE "." ";" _corvane_version_parts "${CORVANE_WINDOWS_VERSION}")
list(GET _corvane_version_parts 0 CPACK_PACKAGE_VERSION_MAJOR)
list(GET _corvane_version_parts 1 CPACK_PACKAGE_VERSION_MINOR)
list(GET _corvane_version_parts 2 CPACK_PACKAGE_VERSION_PATCH)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Shows whether this computer's network connections are secure")
set(CPACK_PACKAGE_FILE_NAME "corvane-${CORVANE_WINDOWS_VERSION}-setup")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Corvane)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Corvane)
# The 64-bit Program Files whatever the setup stub's own bitness.
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME Corvane)
set(CPACK_NSIS_PACKAGE_NAME Corvane)
set(CPACK_NSIS_INSTALLED_ICON_NAME corvane.exe)
set(CPACK_NSIS_URL_INFO_ABOUT "https://corvane.dev/")
set(CPACK_NSIS_CONTACT "support@corvane.dev")
# Start menu: Corvane\Corvane.lnk (and the uninstaller's link beside it).
set(CPACK_PACKAGE_EXECUTABLES corvane Corvane)
set(CPACK_NSIS_MODIFY_PATH OFF)
# A new setup removes the installed version first (silently under /S).
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
# Start at log-on is the program's own: it writes the user's Run value at every start. The
# uninstaller removes the value of the user who runs it and stops a running client first, so its
# files can be deleted.
set(_corvane_stop_client "nsExec::Exec '\\\"$SYSDIR\\\\taskkill.exe\\\" /F /IM corvane.exe'\nPop $0")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "${_corvane_stop_client}
DeleteRegValue HKCU \\\"Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Run\\\" \\\"Corvane\\\"")
set(CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS "${_corvane_stop_client}")
include(CPack)
