# show's loading against its floor and ImageMagick's display
# (bench/show_vs_floor.sh): the floor program, a minimal Xlib program that
# reads, converts and puts an rp picture, and the watcher that times a
# program until its picture is on the screen.
velmo_add_bench(show_floor SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/show_floor.cc LIBS X11::X11)
velmo_add_bench(time_to_screen SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/time_to_screen.cc LIBS X11::X11)
