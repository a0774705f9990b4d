// The pattern dialog: two colours, Sicht, Ausfälle, one of seven pattern kinds, the Bereich pair and the name of one pattern record.
#include <Xm/RowColumn.h>
#include <Xm/ToggleB.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "kit/boxes.h"
#include "modeller/scene/expr.h"
#include "modeller/dialogs/surfaces/surface_dialogs.h"
#include "modeller/dialogs/surfaces/two_colour.h"
#include "modeller/ui/ui.h"
#include "modeller/scene/scene.h"

using namespace surface_frame;

// Edits one pattern record through the shared two-colour dialog code, with MusterDialog as the
// working copy. kForm ties that code to this record by holding the addresses of its fields, so
// scales and toggles change MusterDialog as they move. The name and the Bereich pair are
// different: they stay in their text fields until CBMusterOk has checked both. Ok then appends a
// pattern or writes into the record noted at opening, and both Ok and Cancel end in close_muster.
MusterDialogRec MusterDialog;
Widget WMusterDialog = nullptr;
GC MusterDialogGCFarbe = nullptr;
const char* const helpmusterdialog = "Definition eines Oberflaechenmusters.";

// The state of the dialog w belongs to (w null: the open dialog's).
static MusterDialogState* state_of(Widget w) {
  return dialog_state<MusterDialogState>(w ? w : WMusterDialog);
}

// The kind number is the index + 1, so "Lin" at index 2 is kind 3. Reordering the names would
// change what stored kinds mean.
static const char* const kKinds[7] = {"Far", "Kar", "Lin", "Kre", "Apf", "Man", "Wol"};

// The entries are positional and must follow the member order of TwoColourForm. The colours are
// listed red, green, blue to match the scales, although the record and MusterDialog_init use red,
// blue, green.
static const TwoColourForm kForm = {
    "musterdialog", "musterrow1", "musterframe2", "musterrow2", "musterframe4", "musterrow6",
    "musterframe5", "musterdrawcol", "musterframe1", "musterrow4", "musterrow3",
    {"musterr1", "musterr2", "musterr3", "musterr4", "musterr5", "musterr6"},
    "mustersicht", XmVERTICAL, "Ausfälle xy:", "musterradioboxm", XmHORIZONTAL, kKinds, 7,
    "MusterRegler %d\n",
    {{&MusterDialog.red1, &MusterDialog.green1, &MusterDialog.blue1},
     {&MusterDialog.red2, &MusterDialog.green2, &MusterDialog.blue2}},
    &MusterDialog.sicht, &MusterDialog.ausfaelle, &MusterDialog.art, &MusterDialog.cell,
    &MusterDialogGCFarbe, CBMusterScaleCanged, CBProzent, CBRandom, CBButtonM,
    CBMusterFarbanzeige, CBMusterOk, CBMusterCancel, CBMusterHelp};

// Blue comes before green in the arguments. All six are floats, so the compiler won't notice a
// swap.
void MusterDialog_init(float r1, float b1, float g1, float r2, float b2, float g2, float sicht,
                       float bereich1, float bereich2, int art, int ausfaelle, const char* name) {
  MusterDialogRec& m = MusterDialog;
  m.red1 = r1; m.blue1 = b1; m.green1 = g1;
  m.red2 = r2; m.blue2 = b2; m.green2 = g2;
  m.sicht = sicht;
  m.bereich1 = bereich1;
  m.bereich2 = bereich2;
  m.art = art;
  m.ausfaelle = ausfaelle;
  copy_name(m.name, name);
}

void MusterDialog_get(float* r1, float* b1, float* g1, float* r2, float* b2, float* g2,
                      float* sicht, float* bereich1, float* bereich2, int* art, int* ausfaelle,
                      char* name) {
  const MusterDialogRec& m = MusterDialog;
  *r1 = m.red1; *b1 = m.blue1; *g1 = m.green1;
  *r2 = m.red2; *b2 = m.blue2; *g2 = m.green2;
  *sicht = m.sicht;
  *bereich1 = m.bereich1;
  *bereich2 = m.bereich2;
  *art = m.art;
  *ausfaelle = m.ausfaelle;
  // Copies the whole buffer, so name must have room for kNameSize bytes however short the text is.
  std::memcpy(name, m.name, kNameSize);
}

void musterdialog(Widget parent, RecordDialogMode mode) {
  auto s = std::make_unique<MusterDialogState>();
  s->MusterDialogArt = mode;
  s->edited = mode == RecordDialogMode::change ? handle_of(mustx) : Handle<muster>{};
  // A kind outside 1..7 would match no radio toggle. This has to happen before the widgets are
  // built, because they read the kind through kForm.
  if (MusterDialog.art < 1 || MusterDialog.art > 7) MusterDialog.art = 1;
  TwoColourWidgets w = build_two_colour(parent, kForm);
  WMusterDialog = w.shell;
  const float bereiche[2] = {MusterDialog.bereich1, MusterDialog.bereich2};
  // One text field holds both numbers. On Ok, "1.5;2" sets both, while "1.5" alone sets bereich1
  // and keeps bereich2.
  const FieldText bereich = shown_numbers(bereiche, 2);
  // The text field follows the toggle in row 6.
  s->WBereich = make_text_field(w.row6, "musterbereich", bereich, 9);
  make_label(w.row4, "Mustername");
  s->Mustername = make_text_field(w.row4, "musterdn", MusterDialog.name);
  // From here s is null, so its widget members must be set above.
  attach_dialog_state(w.row1, std::move(s));
  // Comes after the Bereich and name fields, so that the button row is created last.
  finish_two_colour(kForm, w);
}

void CBMusterScaleCanged(Widget w, XtPointer client, XtPointer call) {
  two_colour_scale(kForm, w, scale_id(client), scale_reading(call, kHundredths));
}

void CBProzent(Widget, XtPointer, XtPointer call) { two_colour_sicht(kForm, call); }

void CBRandom(Widget w, XtPointer, XtPointer) { two_colour_ausfaelle(kForm, w); }

void CBButtonM(Widget, XtPointer client, XtPointer call) { two_colour_kind(kForm, client, call); }

void CBMusterFarbanzeige(Widget w, XtPointer, XtPointer call) {
  two_colour_expose(kForm, w, call);
}

// Colours are numbered 1 and 2 here, as in the two-colour functions.
void MusterFarbealloc(Widget, int colour) { two_colour_store(kForm, colour); }
void MusterFarbanzeige(int colour) { two_colour_paint(kForm, colour); }

// The state is taken first, while WMusterDialog still leads to it.
static void close_muster() {
  take_dialog_state<MusterDialogState>(WMusterDialog);
  two_colour_close(kForm, WMusterDialog);
}

void CBMusterOk(Widget w, XtPointer, XtPointer) {
  const MusterDialogState* s = state_of(w);
  if (!s) return;
  MusterDialogRec& m = MusterDialog;
  char name[kNameSize];
  // Name and Bereich are checked on copies, so an error in either leaves MusterDialog as it was.
  // Starting from the current name lets an empty field keep it; if that name is empty too,
  // read_name reports an error.
  std::memcpy(name, m.name, kNameSize);
  float bereich[2] = {m.bereich1, m.bereich2};
  const char* error = nullptr;
  if (!read_name(field_text(s->Mustername), name, &error)) {
    errorbox(error);
    return;
  }
  if (!read_floats(field_text(s->WBereich), bereich, 2)) {
    errorbox(kBadNumber);
    return;
  }
  std::memcpy(m.name, name, kNameSize);
  m.bereich1 = bereich[0];
  m.bereich2 = bereich[1];
  if (s->MusterDialogArt == RecordDialogMode::create) {
    // Here art and ausfaelle come before the Bereich pair, unlike in MusterDialog_get. Ints and
    // floats convert silently, so a mix-up would still compile.
    ank_muster(m.name, m.red1, m.blue1, m.green1, m.red2, m.blue2, m.green2, m.sicht, m.art,
               m.ausfaelle, m.bereich1, m.bereich2);
    gespeichert = 0;
  } else if (s->MusterDialogArt == RecordDialogMode::change) {
    // Finds nothing when the record was deleted in the meantime; the user is told and the dialog
    // closes without storing.
    if (muster* r = aktuelle_szene.find(s->edited)) {
      MusterDialog_get(&r->red1, &r->blue1, &r->green1, &r->red2, &r->blue2, &r->green2,
                       &r->sicht, &r->bereich1, &r->bereich2, &r->art, &r->ausfaelle, r->name);
      gespeichert = 0;
    } else {
      errorbox(kRecordGone);
    }
  }
  // Must stay the last step, because s points into the state given up here.
  close_muster();
}

void CBMusterCancel(Widget, XtPointer, XtPointer) { close_muster(); }

void CBMusterHelp(Widget, XtPointer, XtPointer) { show_dialog_help(helpmusterdialog); }
