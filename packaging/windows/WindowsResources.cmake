# Configures the Windows resource script: the version record and the icon. The program
# compiles it in when built for Windows; elsewhere a test compiles it where a Windows
# resource compiler is on the machine.
math(EXPR APP_VERSION_MINOR_NUMBER "${PROJECT_VERSION_MINOR}")
math(EXPR APP_VERSION_PATCH_NUMBER "${PROJECT_VERSION_PATCH}")
set(APP_ICON_ICO ${PROJECT_SOURCE_DIR}/resources/icon.ico)
set(APP_WINDOWS_RC ${PROJECT_BINARY_DIR}/damped-oscillations.rc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/damped-oscillations.rc.in ${APP_WINDOWS_RC} @ONLY)

# The installer's script; the publisher is what Apps & features shows for the program.
set(WINDOWS_PUBLISHER "Авторы программы" CACHE STRING
    "Publisher of the Windows installer, shown under Apps & features")
if(WIN32)
    # Escaped for an NSIS string: $ and " are its special characters.
    string(REPLACE "$" "$$" WINDOWS_PUBLISHER_NSIS "${WINDOWS_PUBLISHER}")
    string(REPLACE "\"" "$\\\"" WINDOWS_PUBLISHER_NSIS "${WINDOWS_PUBLISHER_NSIS}")
    configure_file(${CMAKE_CURRENT_LIST_DIR}/installer.nsi.in
                   ${PROJECT_BINARY_DIR}/installer.nsi @ONLY)
    # The WiX source of the MSI; wixl finds the icon relative to the source's folder.
    file(RELATIVE_PATH APP_ICON_ICO_FROM_BUILD ${PROJECT_BINARY_DIR} ${APP_ICON_ICO})
    configure_file(${CMAKE_CURRENT_LIST_DIR}/installer.wxs.in
                   ${PROJECT_BINARY_DIR}/installer.wxs @ONLY)
endif()
