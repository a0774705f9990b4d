// Rastel's entry point: the application "XMRastel", its window, the event loop.
#include "frontends/frontend.h"
#include "frontends/rastel.h"

int main(int argc, char** argv) { return frontend::run("XMRastel", rastel::build_window, nullptr, argc, argv); }
