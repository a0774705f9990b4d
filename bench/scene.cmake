# Speed of the scene file: writing both forms and reading, on generated scenes.
velmo_add_bench(scene_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/scene_bench.cc
  LIBS velmo_scene)
