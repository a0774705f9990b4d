# Speed of the scene file: writing both forms and reading, on generated scenes; record lists
# and deep attachment chains at growing sizes.
velmo_add_bench(scene_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/scene_bench.cc ${CMAKE_CURRENT_LIST_DIR}/bench_support.cc
  LIBS velmo_scene)
target_include_directories(scene_bench PRIVATE ${PROJECT_SOURCE_DIR})
