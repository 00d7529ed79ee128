# Reads the version record back from a built Windows executable: the numeric file and
# product versions of its fixed part and the two version strings.
#   cmake -DEXECUTABLE=<file.exe> -DVERSION=<1.00.0008> -P CheckVersionRecord.cmake
file(READ ${EXECUTABLE} bytes HEX)

# The fixed part starts with the signature 0xFEEF04BD and a structure version, then the
# file version and the product version, each as two little-endian (major, minor) and
# (patch, build) words; 1.00.0008 is written 1,0,0,8.
string(REGEX MATCH "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$" parts "${VERSION}")
if(NOT parts)
    message(FATAL_ERROR "VERSION must be major.minor.patch, not ${VERSION}")
endif()
set(words "")
foreach(number ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} 0 ${CMAKE_MATCH_3})
    math(EXPR number "${number}" OUTPUT_FORMAT HEXADECIMAL)
    string(REGEX REPLACE "^0x" "" number "${number}")
    string(LENGTH "${number}" length)
    while(length LESS 4)
        string(PREPEND number "0")
        math(EXPR length "${length} + 1")
    endwhile()
    string(SUBSTRING "${number}" 2 2 low)
    string(SUBSTRING "${number}" 0 2 high)
    list(APPEND words "${low}${high}")
endforeach()
list(GET words 0 first)
list(GET words 1 second)
list(GET words 2 third)
list(GET words 3 fourth)
set(pair "${second}${first}${fourth}${third}")
string(FIND "${bytes}" "bd04effe00000100${pair}${pair}" at)
if(at EQUAL -1 OR NOT at MATCHES "[02468]$")
    message(FATAL_ERROR "${EXECUTABLE}: no fixed version record with file and product version ${VERSION}")
endif()

# The strings are UTF-16LE: "FileVersion" and "ProductVersion", each followed by the
# version text after its padding.
set(text "")
string(LENGTH "${VERSION}" length)
math(EXPR last "${length} - 1")
foreach(index RANGE ${last})
    string(SUBSTRING "${VERSION}" ${index} 1 character)
    string(HEX "${character}" code)
    string(APPEND text "${code}00")
endforeach()
foreach(key FileVersion ProductVersion)
    string(HEX "${key}" key_hex)
    string(REGEX REPLACE "(..)" "\\100" key_hex "${key_hex}")
    if(NOT bytes MATCHES "${key_hex}(0000)+${text}0000")
        message(FATAL_ERROR "${EXECUTABLE}: the version record lacks ${key} ${VERSION}")
    endif()
endforeach()
message(STATUS "${EXECUTABLE}: file and product version ${VERSION}")
