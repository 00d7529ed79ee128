# Runs PROGRAM with ARGUMENTS (separated by blanks) and fails unless it exits with 0 and
# what it prints, without surrounding blanks, matches EXPECT.
separate_arguments(arguments UNIX_COMMAND "${ARGUMENTS}")
execute_process(COMMAND ${PROGRAM} ${arguments} RESULT_VARIABLE result OUTPUT_VARIABLE output)
string(STRIP "${output}" output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${ARGUMENTS} exited with ${result}")
endif()
if(NOT output MATCHES "${EXPECT}")
    message(FATAL_ERROR "${PROGRAM} ${ARGUMENTS} printed '${output}', expected '${EXPECT}'")
endif()
