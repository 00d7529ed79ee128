# Configures the Windows resource script: the version record and the icon. The program
# compiles it in when built for Windows; elsewhere a test compiles it where a Windows
# resource compiler is on the machine.
math(EXPR APP_VERSION_MINOR_NUMBER "${PROJECT_VERSION_MINOR}")
math(EXPR APP_VERSION_PATCH_NUMBER "${PROJECT_VERSION_PATCH}")
set(APP_ICON_ICO ${PROJECT_SOURCE_DIR}/resources/icon.ico)
set(APP_WINDOWS_RC ${PROJECT_BINARY_DIR}/damped-oscillations.rc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/damped-oscillations.rc.in ${APP_WINDOWS_RC} @ONLY)
