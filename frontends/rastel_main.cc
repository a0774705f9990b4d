// Rastel's entry point: the application "XMRastel", its window, the event loop.
#include "frontends/frontend.h"
#include "frontends/rastel.h"

int main(int argc, char** argv) {
  frontend::Application a = frontend::open_application("XMRastel", argc, argv);
  rastel::build_window(a.top);
  XtRealizeWidget(a.top);
  XtAppMainLoop(a.app);
  return 0;
}
