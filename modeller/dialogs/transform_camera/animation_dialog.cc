// The animation: the 3D view seen from each camera of the camera path, step by step or in one run.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "kit/boxes.h"
#include "modeller/dialogs/transform_camera/transform_camera.h"
#include "modeller/dialogs/transform_camera/transform_camera_frame.h"
#include "base/numbers.h"
#include "modeller/scene/records.h"
#include "modeller/view/view.h"
#include "modeller/scene/scene.h"

using namespace transform_camera;

long anim_pause = 0;
Widget WAnimationDialog = nullptr;

static const char* const animationdialogstr = "Durchführung der Animation.";

bool animiere(const kameral* camera) {
  const bool ok = camera && set_view_orientation(camera->blick, camera->blick - camera->position);
  redraw(1);
  return ok;
}

// Reads the pause field: a text that does not begin with a number leaves the pause; a
// negative pause is taken as none and a longer one than kMaxAnimPause as that.
static void read_pause() {
  const AnimationDialogState* s = dialog_state<AnimationDialogState>(WAnimationDialog);
  if (!s) return;
  const std::string text = field_text(s->WAnimationPause);
  long n = 0;  // out of range gives LONG_MIN or LONG_MAX
  if (base::scan_long(text.c_str(), &n) == base::NumberScan::none) return;
  if (n < 0) n = 0;
  if (n > kMaxAnimPause) n = kMaxAnimPause;
  anim_pause = n;
}

static void pause_after_camera() {
  if (anim_pause > 0) std::this_thread::sleep_for(std::chrono::milliseconds(anim_pause));
}

// The animation position: the camera the next single step shows, by handle. A path built
// anew since (the matrix dialog's Ok, or an open) has other cameras: the handle names none of
// them, and the step starts again at the first camera.
static Handle<kameral> animation_position;

void CBAnimationOk(Widget, XtPointer, XtPointer) {
  read_pause();
  if (!kameraliste) return;
  const kameral* k = aktuelle_szene.find(animation_position);
  if (!k) k = kameraliste;
  animiere(k);
  pause_after_camera();
  animation_position = handle_of(k->next ? k->next : kameraliste);
}

void CBAnimationGo(Widget, XtPointer, XtPointer) {
  read_pause();
  if (!kameraliste) return;
  for (const kameral* k = kameraliste; k; k = k->next) {
    animiere(k);
    pause_after_camera();
  }
  animation_position = handle_of(kameraliste);
}

void close_animation_dialog() {
  if (!WAnimationDialog) return;
  take_dialog_state<AnimationDialogState>(WAnimationDialog);
  hide_dialog(WAnimationDialog);
  WAnimationDialog = nullptr;
}

void CBAnimationCancel(Widget, XtPointer, XtPointer) {
  set_view();
  close_animation_dialog();
  redraw(1);
}

void CBAnimationHelp(Widget, XtPointer, XtPointer) { show_help_text(WTop, animationdialogstr); }

void animationdialog(Widget parent) {
  animation_position = handle_of(kameraliste);
  static const DialogRow kAnimation = {
      "animationdialog", &WAnimationDialog, CBAnimationCancel,
      "animationrow1", {XmVERTICAL, XmPACK_TIGHT, 0, false, 260, 165},
      "animationframe2", "animationrow3", {XmHORIZONTAL, XmPACK_COLUMN, 2},
      {{"ok", CBAnimationOk}, {"go", CBAnimationGo}, {"cancel", CBAnimationCancel},
       {"help", CBAnimationHelp}}};
  open_dialog(kAnimation, parent, [](Widget row1) {
    Widget row2 = make_row(make_frame(row1, "animationframe1"), "animationrow2", {0, 0});
    make_label(row2, "msek:");
    auto s = std::make_unique<AnimationDialogState>();
    s->WAnimationPause = make_text_field(row2, "animationzeit", "100");
    attach_dialog_state(row1, std::move(s));
  });
}
