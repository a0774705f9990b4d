# Small helpers shared by every subsystem's CMakeLists.

# The command every test binary runs under (see run_gtest).
set(VELMO_TEST_RUNNER ${CMAKE_CURRENT_LIST_DIR}/run_gtest)

# velmo_add_test(NAME SOURCES a.cc b.cc LIBS lib1 lib2 [X11] [ENV "A=b" ...] [DEFINES D=1 ...] [SUFFIX /s])
# Builds a GoogleTest binary and registers its tests with CTest. Tests get
# VELMO_SOURCE_DIR and VELMO_BIN_DIR as compile definitions, and the
# environment that the GUI tests need (app-defaults, the outside stand-ins).
# DEFINES are compile definitions of the binary; SUFFIX follows each test name
# (for a second binary of the same tests, built for another screen).
function(velmo_add_test name)
  if(NOT VELMO_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "SUFFIX" "SOURCES;LIBS;ENV;LABELS;DEFINES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE
    VELMO_SOURCE_DIR="${VELMO_SOURCE_DIR}" VELMO_BIN_DIR="${VELMO_BIN_DIR}" ${T_DEFINES})
  set(env
    "XAPPLRESDIR=${VELMO_SOURCE_DIR}/platform/app-defaults/"
    "LSAN_OPTIONS=suppressions=${VELMO_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0"
    ${T_ENV})
  # The environment goes in front of the test command through env(1): a test's
  # ENVIRONMENT property handed through gtest_discover_tests keeps only its first
  # entry (the list is flattened on the way), which lost LSAN_OPTIONS. run_gtest
  # keeps the names of typed suites whose types are named readable for CTest.
  set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR env ${env} ${VELMO_TEST_RUNNER})
  gtest_discover_tests(${name}
    TEST_SUFFIX "${T_SUFFIX}"
    NO_PRETTY_VALUES
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300 LABELS "${T_LABELS}")
endfunction()

# velmo_add_bench(NAME SOURCES a.cc LIBS lib1)
function(velmo_add_bench name)
  if(NOT VELMO_BENCH)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark Threads::Threads)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()

# velmo_add_fuzzer(NAME SOURCES a.cc LIBS lib1)
# The corpus lives in fuzz/corpus/NAME; .ci/run runs and replays it.
function(velmo_add_fuzzer name)
  if(NOT VELMO_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
  add_dependencies(fuzzers ${name})
endfunction()
