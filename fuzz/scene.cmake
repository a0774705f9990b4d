# Fuzz targets of the scene core: the scene file reader and the expression parser.
velmo_add_fuzzer(scene_reader_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/scene_reader_fuzz.cc
  LIBS velmo_scene)
velmo_add_fuzzer(expr_parser_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/expr_parser_fuzz.cc
  LIBS velmo_scene)
