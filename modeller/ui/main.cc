// The modeller Velmo: start-up, then the toolkit's event loop.
#include "modeller/ui/ui.h"

int main(int argc, char** argv) {
  const int status = velmo_startup(argc, argv);
  if (status != 0) return status;
  velmo_mainloop();
  return 0;
}
