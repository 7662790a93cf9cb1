# The fuzz build's flags: every object is built with the address and undefined
# behaviour sanitizers (any finding stops the run) and libFuzzer's coverage
# hooks; libFuzzer's own main goes only into the fuzz targets.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz build needs clang: configure it with -DCMAKE_CXX_COMPILER=clang++")
endif()
add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
