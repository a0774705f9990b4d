# The modeller's view on large scenes: open, redraw and replace.
velmo_add_bench(view_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/view_bench.cc ${CMAKE_CURRENT_LIST_DIR}/bench_support.cc
  LIBS velmo_view)
target_include_directories(view_bench PRIVATE ${PROJECT_SOURCE_DIR})
