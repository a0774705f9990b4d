// show: the picture viewer's program entry.
#include "picture/programs/show_app.h"

int main(int argc, char** argv) { return show::main(argc, argv); }
