# libFuzzer target of the matrix dialogs' count and knot field readers (base/numbers).
velmo_add_fuzzer(matrix_fields_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/matrix_fields_fuzz.cc
  LIBS velmo_base)
