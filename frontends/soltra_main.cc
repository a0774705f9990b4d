// Soltra's entry point: the application "XMSoltra", its window, the event loop.
#include "frontends/frontend.h"
#include "frontends/soltra.h"

int main(int argc, char** argv) {
  frontend::Application a = frontend::open_application("XMSoltra", argc, argv);
  soltra::build_window(a.top);
  XtRealizeWidget(a.top);
  XtAppMainLoop(a.app);
  return 0;
}
