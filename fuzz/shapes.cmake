# libFuzzer target of the tessellation of every primitive, through the modeller's view.
velmo_add_fuzzer(shape_patches_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/shape_patches_fuzz.cc
  LIBS velmo_view)
