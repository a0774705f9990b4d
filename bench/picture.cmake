# Benchmarks of the picture codecs: colour reduction, GIF writing, and GIF
# decoding against giflib on the same file.
velmo_add_bench(picture_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/picture_bench.cc LIBS picture_codecs gif)
# The floor of the rp-to-GIF conversion, a program of its own timed beside Trevik by
# picture_vs_peers.sh.
velmo_add_bench(trevik_floor SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/trevik_floor.cc)
