// The modeller Velmo: start-up, then the toolkit's event loop.
#include "modeller/dialogs/register.h"
#include "modeller/ui/ui.h"

int main(int argc, char** argv) {
  velmo_register_dialogs();
  const int status = velmo_startup(argc, argv);
  if (status != 0) return status;
  velmo_mainloop();
  return 0;
}
