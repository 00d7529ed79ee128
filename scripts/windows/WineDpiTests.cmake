# The window tests that run at other ratios on Linux, again at those ratios under Wine,
# where QT_SCALE_FACTOR does not reach the windows: the Wine wrapper (wine-run.sh) sets
# the prefix's density, WINE_DPI, before the test starts, and the windows open at that
# ratio as on a Windows display with that scale (120 dpi is 125 %, 144 is 150 %, 192 is
# 200 %). Included by the top-level CMakeLists.txt in a Windows build run under Wine; the
# test programs are named by their targets.
#   <test>.dpi_<dots per inch>
function(add_wine_dpi_test program dpi)
    add_test(NAME ${program}.dpi_${dpi} COMMAND ${program} -maxwarnings 0)
    math(EXPR percent "${dpi} * 100 / 96")
    set(environment "QT_QPA_PLATFORM=windows" "WINE_DPI=${dpi}")
    list(APPEND environment ${ARGN})
    set_tests_properties(${program}.dpi_${dpi} PROPERTIES ENVIRONMENT "${environment}"
                         LABELS "wine_dpi;wine_dpi_${percent}")
endfunction()

# As on Linux: the point layer at 125 %, 150 % and 200 %.
foreach(dpi 120 144 192)
    add_wine_dpi_test(ui_plot_surface_tests ${dpi})
endforeach()
# Every text whole in the face drawn, and the axes and captions as designed, at 125 %,
# 150 % and 200 %, as on Linux.
foreach(program ui_text_fit_tests ui_axes_and_captions_tests)
    foreach(dpi 120 144 192)
        add_wine_dpi_test(${program} ${dpi})
    endforeach()
endforeach()
# The read-out with the copies and the stress run at 150 % and 200 %, as on Linux: the
# copied picture is compared with the point layer pixel by pixel at a fractional ratio as
# at a whole one.
add_wine_dpi_test(ui_readout_copy_tests 144 EXPECTED_DEVICE_PIXEL_RATIO=1.5)
add_wine_dpi_test(ui_readout_copy_tests 192 EXPECTED_DEVICE_PIXEL_RATIO=2)
foreach(dpi 144 192)
    add_wine_dpi_test(ui_stress_tests ${dpi})
endforeach()
