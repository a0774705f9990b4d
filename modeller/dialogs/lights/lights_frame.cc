// The light dialogs' common parts: R, G, B, S scales, the colour swatch, the shared part of the scale callbacks and the closing; the frame of the light record dialogs.
#include "modeller/dialogs/lights/lights_frame.h"

#include <memory>
#include <string>

#include "kit/boxes.h"
#include "modeller/ui/ui.h"
#include "modeller/view/picking.h"

// Builds, runs and closes a light dialog from a LightDialogType, whose pointers lead to the
// dialog's record and whose functions supply its own fields. open_light_dialog lays out scales,
// swatch, fields and buttons and attaches a LightDialogState to the widgets. From then on the
// scale callback writes straight into the record, while the fields put in by build are read only
// on "ok". light_dialog_ok then appends or changes a light and closes the same way as cancel.
void light_scales(Widget row, const char* prefix, float red, float green, float blue,
                  float intensity, ScaleFactor intensity_scale, XtCallbackProc cb,
                  const int* ids) {
  const std::string p = prefix;
  // The address of each identifier is handed over as client data, so ids must outlive the dialog;
  // a local array in the caller would not do.
  make_scale(row, (p + "1").c_str(), "R", red, kHundredths, cb, &ids[0]);
  make_scale(row, (p + "2").c_str(), "G", green, kHundredths, cb, &ids[1]);
  make_scale(row, (p + "3").c_str(), "B", blue, kHundredths, cb, &ids[2]);
  make_scale(row, (p + "4").c_str(), "S", intensity, intensity_scale, cb, &ids[3]);
}

void light_swatch(Widget row, const char* frame_name, const char* draw_name,
                  ColourSwatch& swatch, float red, float green, float blue, unsigned width,
                  unsigned height, XtCallbackProc expose) {
  // The size goes in first, because make_swatch is given no width or height besides the ones in
  // swatch.
  swatch.width = width;
  swatch.height = height;
  make_swatch(row, "Farbe:", frame_name, draw_name, swatch, red, green, blue, expose);
}

bool light_scale_changed(int which, int value, ScaleFactor intensity_scale, float& red,
                         float& green, float& blue, float& intensity, ColourSwatch& swatch) {
  if (set_colour_scale(which, value / 100.0f, red, green, blue)) {
    swatch_store(swatch, WTop, red, green, blue);
    swatch_paint(swatch);
    return true;
  }
  if (which == 4) {
    // Undoes the scaling of the display: position 25 means 2.5 with a factor of 10, but 0.25 with
    // a factor of 100.
    intensity = value / intensity_scale.factor;  // the swatch stays
    return true;
  }
  return false;
}

void light_close(ColourSwatch& swatch, Widget& shell) {
  swatch_release(swatch);
  close_dialog(shell);
}

void open_light_dialog(const LightDialogType& t, Widget parent, RecordDialogMode art) {
  auto s = std::make_unique<LightDialogState>();
  s->Art = art;
  // Fixed at opening, so moving the list cursor while the dialog is open does not redirect the
  // change to another light. A new light has no target and gets an empty handle.
  s->chosen = art == RecordDialogMode::change ? t.chosen() : Handle<void>{};
  const LightDialogNames& n = t.names;
  const LightColour& c = t.colour;
  *t.shell = make_dialog_shell(parent, n.shell);
  Widget row1 = make_row(*t.shell, n.row1, {XmVERTICAL, XmPACK_TIGHT, 0, false, n.width, n.height});
  Widget row2 = make_framed_row(row1, n.frame1, n.row2, {XmHORIZONTAL, XmPACK_COLUMN, n.scale_columns});
  Widget row3 = make_framed_row(row1, n.frame2, n.row3, {XmVERTICAL, XmPACK_COLUMN});

  light_scales(row2, n.scales, *c.red, *c.green, *c.blue, *c.intensity, t.intensity_scale,
               t.scale_changed, t.scale_ids);
  if (t.more_scales) t.more_scales(row2);

  light_swatch(row3, n.swatch_frame, n.swatch_area, *c.swatch, *c.red, *c.green, *c.blue,
               n.swatch_width, n.swatch_height, t.expose);
  // The fields must be in the state before the next step, which moves s away and leaves it null.
  t.build(*s, row3);
  attach_dialog_state(row1, std::move(s));

  if (n.pick)
    make_button_row(row1, n.buttons, n.button_layout,
                    {{"ok", t.ok}, {"pick", CBGetPick}, {"cancel", t.cancel}, {"help", t.help_button}});
  else
    make_button_row(row1, n.buttons, n.button_layout,
                    {{"ok", t.ok}, {"cancel", t.cancel}, {"help", t.help_button}});
  show_dialog(*t.shell, t.cancel);
}

// Closing without touching the list (cancel, and the end of "ok").
static void close_light_dialog(const LightDialogType& t) {
  // Has to come before light_close, which sets *t.shell to null and so removes the way to the
  // state.
  take_dialog_state<LightDialogState>(*t.shell);
  light_close(*t.colour.swatch, *t.shell);
}

void light_dialog_ok(const LightDialogType& t, Widget w) {
  const LightDialogState* s = dialog_state<LightDialogState>(w ? w : *t.shell);
  if (!s || !t.read(*s)) return;
  // gespeichert is cleared only if the scene was altered. If the chosen light has gone, t.change
  // gives false, the flag stays as it is and the dialog still closes.
  if (s->Art == RecordDialogMode::create) {
    t.append();
    gespeichert = 0;
  } else if (s->Art == RecordDialogMode::change && t.change(s->chosen)) {
    gespeichert = 0;
  }
  close_light_dialog(t);
}

void light_dialog_cancel(const LightDialogType& t) { close_light_dialog(t); }

void light_dialog_help(const LightDialogType& t) { show_dialog_help(t.help); }

bool light_dialog_scale(const LightDialogType& t, XtPointer id, XtPointer call) {
  const LightColour& c = t.colour;
  return light_scale_changed(scale_id(id), scale_position(call), t.intensity_scale, *c.red,
                             *c.green, *c.blue, *c.intensity, *c.swatch);
}
