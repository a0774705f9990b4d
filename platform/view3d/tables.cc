// What the layer reports about itself, and which interior styles it draws.
#include "platform/view3d/tables.h"

#include "platform/view3d/elements.h"

namespace view3d {

namespace {
// The one piece of process-wide state: what initialise() reports. It stands
// for the server's answer, which tests may change.
ExtensionInfo& reported() {
  static ExtensionInfo info;
  return info;
}
}  // namespace

ExtensionInfo reported_extension_info() { return reported(); }
void set_reported_extension_info(const ExtensionInfo& info) { reported() = info; }
void reset_reported_extension_info() { reported() = ExtensionInfo{}; }

bool interior_style_supported(int style) {
  return style == interior::hollow || style == interior::solid || style == interior::hatch ||
         style == interior::empty;
}

}  // namespace view3d
