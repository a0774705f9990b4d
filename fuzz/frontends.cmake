# libFuzzer target of the front ends' readers (star answers, date, settings and camera fields).
velmo_add_fuzzer(frontend_inputs_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/frontend_inputs_fuzz.cc
  LIBS rastel_app soltra_app)
