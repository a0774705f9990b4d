# libFuzzer targets of the picture readers (rp pictures and GIF files).
velmo_add_fuzzer(gif_reader_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/gif_reader_fuzz.cc LIBS picture_codecs)
velmo_add_fuzzer(rp_reader_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/rp_reader_fuzz.cc LIBS picture_codecs)
