// quick's entry point: the application "Quick", its panel, the delete-window hook, the event loop.
#include "frontends/frontend.h"
#include "frontends/quick.h"

int main(int argc, char** argv) {
  return frontend::run("Quick", quick::build_window, quick::hook_delete_window, argc, argv);
}
