// The object transform dialog: rotation sliders, translation, scale and reference point of one object or of the world.
#include <Xm/Scale.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "kit/boxes.h"
#include "modeller/dialogs/dialog_modes.h"
#include "modeller/dialogs/transform_camera/transform_camera.h"
#include "modeller/dialogs/transform_camera/transform_camera_frame.h"
#include "modeller/scene/expr.h"
#include "modeller/scene/grobjekt.h"
#include "modeller/scene/state.h"
#include "modeller/scene/current_scene.h"
#include "modeller/view/layout.h"
#include "modeller/view/picking.h"
#include "modeller/view/view.h"
#include "modeller/ui/ui.h"
#include "modeller/scene/scene.h"

using namespace transform_camera;

// The sliders run over 0..6.28 radians in hundredths.
static constexpr int kSliderMaximum = 628;
static constexpr float kSliderFactor = 100.0f;

ObjAenderDialogRec ObjAenderDialog;
ObjAenderDialogRec ObjAnfang;
Widget WObjAenderDialog = nullptr;

static const char* const objaenderdialogstr = "Aenderung des Objektes.";
static int AIScaleID[3] = {1, 2, 3};

// The open dialog's state; null while it is closed (the world is then the target).
static ObjAenderDialogState* open_state() {
  return dialog_state<ObjAenderDialogState>(WObjAenderDialog);
}

// True when the open dialog edits an object (not the world).
static bool edits_an_object() {
  const ObjAenderDialogState* s = open_state();
  return s && s->graenderobj;
}

void ObjAenderDialog_init(float scale, vector angles, vector translation, vector reference) {
  ObjAenderDialog.scale = scale;
  ObjAenderDialog.anglex = angles.x;
  ObjAenderDialog.angley = angles.y;
  ObjAenderDialog.anglez = angles.z;
  ObjAenderDialog.translation = translation;
  ObjAenderDialog.referenz = reference;
}

void ObjAenderDialog_get(float* scale, vector* angles, vector* translation, vector* reference) {
  *scale = ObjAenderDialog.scale;
  *angles = vector(ObjAenderDialog.anglex, ObjAenderDialog.angley, ObjAenderDialog.anglez);
  *translation = ObjAenderDialog.translation;
  *reference = ObjAenderDialog.referenz;
}

void ObjAenderDialog_save() { ObjAnfang = ObjAenderDialog; }
void ObjAenderDialog_load() { ObjAenderDialog = ObjAnfang; }

// The edited object while it still belongs to the scene. An object deleted (or a scene
// opened) while the dialog is open is not touched again: the dialog then edits nothing.
static grobjekt* edited_object() {
  const ObjAenderDialogState* s = open_state();
  return s ? aktuelle_szene.find(s->graenderobj) : nullptr;
}

// The structure the record is shown in: the edited object's own, or the root's for the
// world; 0 when the edited object has gone.
static unsigned long target_structure() {
  if (!edits_an_object()) return root_struct;
  grobjekt* g = edited_object();
  // The pick path ends in the object's own structure, which is g->structure.
  return g ? g->structure : 0;
}

void aender_obj() {
  const unsigned long s = target_structure();
  if (!s) return;
  // The object's display colour takes away the yellow echo of the pick (its cut colour
  // stays red, its own colour shows while shading is on); the world shows the normal colour.
  grobjekt* g = edits_an_object() ? edited_object() : nullptr;
  replace_after_label(s, kColourLabel, view3d::SurfaceColour{g ? display_colour(*g) : normal_color});
  set_structure_transform(s, ObjAenderDialog.scale,
                          vector(ObjAenderDialog.anglex, ObjAenderDialog.angley,
                                 ObjAenderDialog.anglez),
                          ObjAenderDialog.translation, ObjAenderDialog.referenz);
  redraw(1);
}

// Writes the record into the edited object or the world transform; false when the edited
// object has gone.
static bool write_record() {
  gespeichert = 0;
  float s;
  vector angles, translation, reference;
  ObjAenderDialog_get(&s, &angles, &translation, &reference);
  if (edits_an_object()) {
    grobjekt* g = edited_object();
    if (!g) return false;
    g->scale = s;
    g->angles = angles;
    g->translation = translation;
    g->fixpunkt = reference;
  } else {
    DrawareaData.scale = s;
    DrawareaData.angles = angles;
    DrawareaData.translation = translation;
    DrawareaData.fixpunkt = reference;
  }
  return true;
}

bool aendere() {
  const ObjAenderDialogState* s = open_state();
  if (!s) return false;
  vector v = ObjAenderDialog.translation;
  if (expr_vector_field(&v, field_text(s->WVersch).c_str(), "Verschiebevektor liefert eine ungueltige Zahl!") == 0)
    return false;
  ObjAenderDialog.translation = v;
  // Text that is no finite number leaves the previous scale.
  float scale = 0;
  if (read_number(field_text(s->WScal).c_str(), &scale)) ObjAenderDialog.scale = scale;
  v = ObjAenderDialog.referenz;
  if (expr_vector_field(&v, field_text(s->WReferenz).c_str(), "Referenzpunkt liefert eine ungueltige Zahl!") == 0)
    return false;
  ObjAenderDialog.referenz = v;
  // An object deleted meanwhile takes nothing; the fields were sound all the same.
  if (write_record())
    aender_obj();
  else
    errorbox(kObjectGone);
  return true;
}

static void close_objaender() {
  take_dialog_state<ObjAenderDialogState>(WObjAenderDialog);
  hide_dialog(WObjAenderDialog);
  WObjAenderDialog = nullptr;
}

// A refused field keeps the dialog open, so that the user can mend it.
void CBObjAenderOk(Widget, XtPointer, XtPointer) {
  if (!aendere()) return;
  close_objaender();
}

void CBObjAenderSet(Widget, XtPointer, XtPointer) { aendere(); }

// Cancel puts back the transform of the opening in the view and also in the object or the
// world, so that what a "set" wrote before is undone there too and the scene file never
// holds a transform other than the one shown.
void CBObjAenderCancel(Widget, XtPointer, XtPointer) {
  ObjAenderDialog_load();
  write_record();
  aender_obj();
  close_objaender();
}

void CBObjAenderHelp(Widget, XtPointer, XtPointer) {
  show_help_text(WTop, objaenderdialogstr);
}

void CBObjAenderScaleCanged(Widget, XtPointer client, XtPointer call) {
  const int id = client ? *static_cast<int*>(client) : 0;
  const auto* cb = static_cast<XmScaleCallbackStruct*>(call);
  const float angle = cb ? static_cast<float>(cb->value) / kSliderFactor : 0.0f;
  switch (id) {
    case 1: ObjAenderDialog.anglex = angle; break;
    case 2: ObjAenderDialog.angley = angle; break;
    case 3: ObjAenderDialog.anglez = angle; break;
    default: std::fprintf(stderr, "ObjaenderRegler %d\n", id);
  }
  aender_obj();
}

// The slider position of an angle: hundredths truncated toward zero, kept inside the
// slider's range (an angle outside 0..6.28, or no number, would be refused by the slider).
static int slider_value(float angle) {
  const float v = angle * kSliderFactor;
  if (!(v > 0)) return 0;
  if (v >= kSliderMaximum) return kSliderMaximum;
  return static_cast<int>(v);
}

static Widget angle_slider(const char* name, const char* title, Widget parent, float angle,
                           int* id) {
  return make_scale_at(parent, name, title, slider_value(angle), {0, kSliderMaximum, 2},
                       CBObjAenderScaleCanged, id, XmHORIZONTAL);
}

void objaenderdialog(Widget parent, const view3d::PickPath* path, grobjekt* obj) {
  auto s = std::make_unique<ObjAenderDialogState>();
  s->aender_path = path ? *path : view3d::PickPath{};
  s->graenderobj = handle_of(obj);
  if (obj)
    ObjAenderDialog_init(obj->scale, obj->angles, obj->translation, obj->fixpunkt);
  else
    ObjAenderDialog_init(DrawareaData.scale, DrawareaData.angles, DrawareaData.translation,
                         DrawareaData.fixpunkt);
  ObjAenderDialog_save();
  if (ObjAenderDialog.scale <= 0) ObjAenderDialog.scale = 1.0f;

  static const DialogRow kObjAender = {
      "objaenderdialog", &WObjAenderDialog, CBObjAenderCancel,
      "objaenderrow1", {XmVERTICAL, XmPACK_TIGHT, 0, false, 345, 340},
      nullptr, "objaenderrow4", {XmVERTICAL, XmPACK_TIGHT, 5},
      {{"ok", CBObjAenderOk}, {"set", CBObjAenderSet}, {"pick", CBGetPick},
       {"cancel", CBObjAenderCancel}, {"help", CBObjAenderHelp}}};
  open_dialog(kObjAender, parent, [&s](Widget row1) {
    Widget row2 = make_row(make_frame(row1, "objaenderframe1"), "objaenderrow2", {XmHORIZONTAL, XmPACK_TIGHT, 1});
    angle_slider("objaenderr1", "x", row2, ObjAenderDialog.anglex, &AIScaleID[0]);
    angle_slider("objaenderr2", "y", row2, ObjAenderDialog.angley, &AIScaleID[1]);
    angle_slider("objaenderr3", "z", row2, ObjAenderDialog.anglez, &AIScaleID[2]);
    Widget row3 = make_row(make_frame(row1, "objaenderframe2"), "objaenderrow3", {0, 0});
    make_label(row3, "objaenderlabel");
    s->WVersch = make_text_field(row3, "objaenderversch", shown_vector(ObjAenderDialog.translation));
    make_label(row3, "objaenderlabels");
    s->WScal = make_text_field(row3, "objaenderscal", shown_number(ObjAenderDialog.scale));
    make_label(row3, "Referenzpunkt");
    s->WReferenz = make_text_field(row3, "objaenderscal", shown_vector(ObjAenderDialog.referenz));
    attach_dialog_state(row1, std::move(s));
  });
}
