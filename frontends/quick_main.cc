// quick's entry point: the application "Quick", its panel, the delete-window hook, the event loop.
#include "frontends/frontend.h"
#include "frontends/quick.h"

int main(int argc, char** argv) {
  frontend::Application a = frontend::open_application("Quick", argc, argv);
  quick::build_window(a.top);
  XtRealizeWidget(a.top);
  quick::hook_delete_window(a.top);
  XtAppMainLoop(a.app);
  return 0;
}
