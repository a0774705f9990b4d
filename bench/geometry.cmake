# Tessellation speed of the geometry library: build, walk and destroy patch trees.
velmo_add_bench(geometry_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/geometry_bench.cc
  LIBS geometry)
