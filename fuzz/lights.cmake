# libFuzzer target of the dialogs' plain-number fields (base/numbers).
velmo_add_fuzzer(lights_fields_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/lights_fields_fuzz.cc
  LIBS velmo_base)
