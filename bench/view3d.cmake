# The 3D view layer: rendering and picking a network of 1,000 objects.
velmo_add_bench(view3d_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/view3d_bench.cc LIBS view3d)
