# libFuzzer target of the matrix dialogs' count and knot field readers.
velmo_add_fuzzer(matrix_fields_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/matrix_fields_fuzz.cc
          ${PROJECT_SOURCE_DIR}/modeller/dialogs/matrices/matrix_fields.cc
  LIBS velmo_scene)
