# Tests and benchmarks. tests/<library>/<area>/ and bench/<library>/<area>/ mirror src/.

# lumesta_add_test(NAME name SOURCES ... LIBS ... [QT] [LABELS ...])
# One GoogleTest executable registered with CTest as a single test, labelled with its
# library (the first folder below tests/), so `ctest -L toolkit` runs the toolkit's tests.
# QT: the test runs inside a Qt GUI application (tests/support) and may use the shared
# fixtures there. LABELS gl: the test needs OpenGL and runs on the X server (xvfb-run).
function(lumesta_add_test)
  cmake_parse_arguments(T "QT" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_QT)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} lumesta_test_main GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  file(RELATIVE_PATH place ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" library "${place}")
  if("gl" IN_LIST T_LABELS)
    set(qpa xcb)
  else()
    set(qpa offscreen)
  endif()
  # Mesa's software renderer draws on the test's own thread (LP_NUM_THREADS=0):
  # its worker threads can crash LeakSanitizer's stop-the-world at exit under load.
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=${qpa};LP_NUM_THREADS=0;LUMESTA_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    LABELS "${library};${T_LABELS}"
    TIMEOUT 600)
endfunction()

# lumesta_add_benchmark(NAME name SOURCES ... LIBS ... [QT | OWN_MAIN])
# One Google Benchmark executable. QT: it runs inside a Qt GUI application (bench/support);
# OWN_MAIN: the source brings its main (bench/ is its include root too, for bench/support).
function(lumesta_add_benchmark)
  cmake_parse_arguments(B "QT;OWN_MAIN" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  if(B_QT)
    target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} lumesta_bench_main)
  elseif(B_OWN_MAIN)
    target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
    target_include_directories(${B_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  else()
    target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  endif()
endfunction()
