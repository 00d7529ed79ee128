# Compiles the resource script with a Windows resource compiler and checks that the
# version record holds the program's version and description.
execute_process(
    COMMAND ${WINDRES} --preprocessor=${PREPROCESSOR}
            -i ${RC} -O res -o ${OUTPUT}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the resource compiler failed: ${result}")
endif()

file(READ ${OUTPUT} bytes HEX)
# Resource strings are UTF-16LE: "1.00.0008" and the start of the description.
foreach(expected "31002e00300030002e003000300030003800" "1804370443044704"
                 "490043004f004e003100")
    string(FIND "${bytes}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the compiled resources lack ${expected}")
    endif()
endforeach()
message(STATUS "resources compiled with version 1.00.0008, description and icon")
