# scale_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One GoogleTest executable; each of its tests becomes a CTest test that runs headless
# (offscreen Qt) with the sanitizer options of the project.
function(scale_add_test)
  if(NOT SCALE_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # The tests' environment. It is given through the test launcher ("cmake -E env ..."), which
  # runs the discovery and every test: a list-valued ENVIRONMENT property would be split apart
  # on its way through test discovery.
  set_target_properties(${T_NAME} PROPERTIES CROSSCOMPILING_EMULATOR
    "${CMAKE_COMMAND};-E;env;QT_QPA_PLATFORM=offscreen;SCALE_MACHINE_ACTIONS=off;SCALE_SOURCE_DIR=${PROJECT_SOURCE_DIR};SCALE_BUILD_DIR=${CMAKE_BINARY_DIR};ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300)
endfunction()

# A test of a host program that loads one of the libraries itself, as a host outside the
# system would: the program runs without QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY, in a
# registry root of its own, under the sanitizers' settings of the other tests.
function(scale_add_c_host_test)
  if(NOT SCALE_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "NAME" "ARGS" ${ARGN})
  set(root ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_root)
  add_test(NAME ${T_NAME}
    COMMAND ${CMAKE_COMMAND} -E env --unset=QT_QPA_PLATFORM --unset=DISPLAY --unset=WAYLAND_DISPLAY
            SCALE_ROOT=${root} SCALE_MACHINE_ACTIONS=off
            ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
            LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0
            UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
            $<TARGET_FILE:${T_NAME}> ${T_ARGS})
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 120)
endfunction()
