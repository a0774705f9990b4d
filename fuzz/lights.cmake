# libFuzzer target of the attribute dialogs' plain-number fields.
velmo_add_fuzzer(lights_fields_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/lights_fields_fuzz.cc
          ${PROJECT_SOURCE_DIR}/modeller/dialogs/kit/field_text.cc
  LIBS geometry)
