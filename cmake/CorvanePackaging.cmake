# Installation layout and the installers CPack builds from it. scripts/package.sh makes the Debian
# package from a release build; docs/windows.md describes the Windows installer.

set(CPACK_PACKAGE_NAME ${CORVANE_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "Corvane")
set(CPACK_PACKAGE_CONTACT "Corvane team <support@corvane.dev>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Shows whether this computer's network connections are secure")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://corvane.dev/")
set(CPACK_STRIP_FILES ON)

if(WIN32)
    # Everything in one folder: corvane.exe, its configuration and the Qt DLLs windeployqt collected
    # (install them with install(DIRECTORY) from the deploy folder). Start at log-on is the program's
    # own business (the per-user Run key).
    install(TARGETS corvane RUNTIME DESTINATION .)
    set(CPACK_GENERATOR WIX)
    set(CPACK_PACKAGE_INSTALL_DIRECTORY ${CORVANE_APP_NAME})
    set(CPACK_PACKAGE_EXECUTABLES corvane ${CORVANE_APP_NAME})
    # Keep this GUID for every release: it is what lets a new MSI replace an installed one.
    set(CPACK_WIX_UPGRADE_GUID "6E0C1B9A-3F0B-4C55-9B9E-3A1C2D7E5F41")
    set(CPACK_WIX_PROGRAM_MENU_FOLDER ${CORVANE_APP_NAME})
    set(CPACK_NSIS_DISPLAY_NAME ${CORVANE_APP_NAME})
    set(CPACK_NSIS_INSTALLED_ICON_NAME corvane.exe)
    set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
        "DeleteRegValue HKCU \\\"Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Run\\\" \\\"${CORVANE_APP_NAME}\\\"")
    include(CPack)
    return()
endif()

include(GNUInstallDirs)
set(packaging ${PROJECT_SOURCE_DIR}/packaging/linux)
set(staged ${PROJECT_BINARY_DIR}/packaging)

install(TARGETS corvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${packaging}/${CORVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/${CORVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/assets/visual/images/app_icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${CORVANE_APP_ID}.svg)

# The bitmap icons are drawn from the SVG at build time.
set(icon_sizes 16 22 24 32 48 64 128 256)
set(icon_pngs)
foreach(size IN LISTS icon_sizes)
    list(APPEND icon_pngs ${staged}/hicolor/${size}x${size}/apps/${CORVANE_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${icon_pngs}
    COMMAND corvane-render-icon ${PROJECT_SOURCE_DIR}/assets/visual/images/app_icon.svg ${staged}/hicolor
            ${CORVANE_APP_ID} ${icon_sizes}
    DEPENDS corvane-render-icon ${PROJECT_SOURCE_DIR}/assets/visual/images/app_icon.svg
    COMMENT "Rendering the hicolor icons")

# Debian wants the changelog compressed without a time stamp, so identical input gives identical files.
add_custom_command(OUTPUT ${staged}/changelog.gz
    COMMAND gzip -9n -c ${packaging}/changelog > ${staged}/changelog.gz
    DEPENDS ${packaging}/changelog
    COMMENT "Compressing the changelog")
add_custom_command(OUTPUT ${staged}/corvane.1.gz
    COMMAND gzip -9n -c ${packaging}/corvane.1 > ${staged}/corvane.1.gz
    DEPENDS ${packaging}/corvane.1
    COMMENT "Compressing the manual page")
add_custom_target(corvane_package_files DEPENDS ${icon_pngs} ${staged}/changelog.gz ${staged}/corvane.1.gz)
install(FILES ${staged}/corvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(DIRECTORY ${staged}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The copyright file: the program's own notice, the map credit, the table of third-party files and
# every licence text from assets/LICENSES.
file(READ ${packaging}/copyright.head copyright)
file(READ ${PROJECT_SOURCE_DIR}/assets/LICENSES/README readme)
string(APPEND copyright "${readme}")
file(GLOB license_texts ${PROJECT_SOURCE_DIR}/assets/LICENSES/*.txt ${PROJECT_SOURCE_DIR}/assets/LICENSES/*.md)
list(SORT license_texts)
foreach(text IN LISTS license_texts)
    get_filename_component(name ${text} NAME)
    if(name MATCHES "Apache-2\\.0")
        # Debian systems carry this licence text already.
        set(body "Licensed under the Apache License, Version 2.0. On Debian systems the full text of the licence\ncan be found in /usr/share/common-licenses/Apache-2.0.\n")
    else()
        file(READ ${text} body)
    endif()
    string(APPEND copyright "\n\n==============================================================================\n${name}\n==============================================================================\n\n${body}")
endforeach()
file(WRITE ${staged}/copyright "${copyright}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${packaging}/copyright.head ${PROJECT_SOURCE_DIR}/assets/LICENSES/README ${license_texts})
install(FILES ${staged}/copyright ${staged}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Qt platform plug-ins are loaded at run time, so dpkg-shlibdeps cannot see them; everything
# the executable links is computed by it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Sign-in keeps the session's data key in the Secret Service when one answers.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring | kwalletmanager, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# CPack puts the summary first and indents these lines; an empty line becomes the paragraph mark.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Corvane keeps the company's application server informed of how this computer
is connected to the network and shows whether that connection is secure,
with the public address and location the server sees. It alerts on insecure
connections, reconnects when a VPN adapter comes or goes, lists the user's
devices and their sessions, and gives administrators every employee's status.

The deployment configuration is read from corvane-config.json beside the
executable or from /etc/xdg/corvane/corvane-config.json.")
include(CPack)
