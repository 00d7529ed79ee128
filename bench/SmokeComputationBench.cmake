# A short run of the micro-benchmarks through the pairing and ratios of bench/run.sh:
# it fails if the binary fails or a benchmark lacks its floor.
execute_process(
    COMMAND ${BENCH} --benchmark_min_time=0.001 --benchmark_format=json
    COMMAND ${PYTHON} ${MEASURE} micro -
    COMMAND ${PYTHON} ${MEASURE} table -
    RESULTS_VARIABLE results
    OUTPUT_VARIABLE table
    ERROR_VARIABLE errors)
message("${table}${errors}")
foreach(result IN LISTS results)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the micro-benchmarks or their table failed: ${results}")
    endif()
endforeach()
