# Project-wide compile options: warnings everywhere, optional sanitizers.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
                    -Woverloaded-virtual -Wcast-qual -Wformat=2)
if(LUMESTA_WERROR)
  add_compile_options(-Werror)
endif()
if(LUMESTA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# lumesta_add_test(NAME name SOURCES ... LIBS ... [QT] [LABELS ...])
# One GoogleTest executable registered with CTest as a single test.
# QT: the test runs inside a Qt GUI application (tests/support) and may use
# the shared fixtures there.
function(lumesta_add_test)
  cmake_parse_arguments(T "QT" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_QT)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} lumesta_test_main GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  # OpenGL tests need a real X server (xvfb-run); everything else runs offscreen.
  if("gl" IN_LIST T_LABELS)
    set(qpa xcb)
  else()
    set(qpa offscreen)
  endif()
  # Mesa's software renderer draws on the test's own thread (LP_NUM_THREADS=0):
  # its worker threads can crash LeakSanitizer's stop-the-world at exit under load.
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=${qpa};LP_NUM_THREADS=0;LUMESTA_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    TIMEOUT 600)
  if(T_LABELS)
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()
