// Trevik: the converter's program entry.
#include "picture/programs/trevik_app.h"

int main(int argc, char** argv) { return trevik::main(argc, argv); }
