// Soltra's entry point: the application "XMSoltra", its window, the event loop.
#include "frontends/frontend.h"
#include "frontends/soltra.h"

int main(int argc, char** argv) { return frontend::run("XMSoltra", soltra::build_window, nullptr, argc, argv); }
