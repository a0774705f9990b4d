// The image texture dialog: visibility, image file name and texture name of one texture record.
#include <Xm/RowColumn.h>

#include <cstring>
#include <memory>

#include "kit/boxes.h"
#include "modeller/dialogs/surfaces/surface_dialogs.h"
#include "modeller/ui/ui.h"
#include "modeller/scene/scene.h"

using namespace surface_frame;

TextDialogRec TextDialog;
Widget WTexturDialog = nullptr;
const char* const helptexturdialog = "Definition einer Pixmap-Textur.";

// The state of the dialog w belongs to (w null: the open dialog's). A change
// writes into the record textx designated when the dialog opened; Ok looks it
// up again, so a record removed meanwhile is not written.
static TextDialogState* state_of(Widget w) {
  return dialog_state<TextDialogState>(w ? w : WTexturDialog);
}

void TextDialog_init(float sicht, const char* datei, const char* name) {
  TextDialog.sicht = sicht;
  copy_name(TextDialog.dateiname, datei);
  copy_name(TextDialog.name, name);
}

void TextDialog_get(float* sicht, char* datei, char* name) {
  *sicht = TextDialog.sicht;
  std::memcpy(datei, TextDialog.dateiname, kNameSize);
  std::memcpy(name, TextDialog.name, kNameSize);
}

void texturdialog(Widget parent, RecordDialogMode mode) {
  auto s = std::make_unique<TextDialogState>();
  s->TextDialogArt = mode;
  s->edited = mode == RecordDialogMode::change ? handle_of(textx) : Handle<texturen>{};
  DialogParts d = begin_dialog(parent, "textdialog", "textrow1", 300, 270);
  WTexturDialog = d.shell;
  Widget row2 = make_framed_row(d.row1, "textframe1", "textrow2", {XmVERTICAL});
  make_scale(row2, "textprozent", "Sichtbarkeit", TextDialog.sicht, kHundredths,
             CBTextScaleCanged, nullptr, XmHORIZONTAL);
  make_label(row2, "Dateiname");
  s->Texturedateiname = make_text_field(row2, "textdn", TextDialog.dateiname, 14);
  make_label(row2, "Texture Name");
  s->Texturename = make_text_field(row2, "texttn", TextDialog.name, 14);
  attach_dialog_state(d.row1, std::move(s));
  make_button_row(d.row1, "textrow3", kButtonRowLayout,
                  {{"ok", CBTextOk}, {"cancel", CBTextCancel}, {"help", CBTextHelp}});
  show_dialog(WTexturDialog, CBTextCancel);
}

static void close_texture() {
  take_dialog_state<TextDialogState>(WTexturDialog);
  close_dialog(WTexturDialog);
}

void CBTextScaleCanged(Widget, XtPointer, XtPointer call) { TextDialog.sicht = scale_reading(call, kHundredths); }

void CBTextOk(Widget w, XtPointer, XtPointer) {
  const TextDialogState* s = state_of(w);
  if (!s) return;
  // Both names go to the scene file as single words: refuse what it cannot hold.
  TextDialogRec in = TextDialog;
  const char* error = nullptr;
  if (!read_name(field_text(s->Texturedateiname), in.dateiname, &error) ||
      !read_name(field_text(s->Texturename), in.name, &error)) {
    errorbox(error);
    return;
  }
  TextDialog = in;
  if (s->TextDialogArt == RecordDialogMode::create) {
    ank_texturen(TextDialog.sicht, TextDialog.dateiname, TextDialog.name);
    gespeichert = 0;
  } else if (s->TextDialogArt == RecordDialogMode::change) {
    if (texturen* e = aktuelle_szene.find(s->edited)) {
      TextDialog_get(&e->sicht, e->bildname, e->name);
      gespeichert = 0;
    } else {
      errorbox(kRecordGone);
    }
  }
  close_texture();
}

void CBTextCancel(Widget, XtPointer, XtPointer) { close_texture(); }

void CBTextHelp(Widget, XtPointer, XtPointer) { show_dialog_help(helptexturdialog); }
