// The image texture dialog: visibility, image file name and texture name of one texture record.
#include <Xm/RowColumn.h>

#include <cstring>

#include "modeller/boxes/boxes.h"
#include "modeller/dialogs/surfaces/surface_dialogs.h"
#include "modeller/ui/ui.h"

using namespace surface_frame;

TextDialogRec TextDialog;
Widget WTexturDialog = nullptr;
RecordDialogMode TextDialogArt = RecordDialogMode::create;
Widget Texturedateiname = nullptr, Texturename = nullptr;
const char* const helptexturdialog = "Definition einer Pixmap-Textur.";

// The record a change (mode 2) writes into: the one textx designated when the
// dialog opened. Ok looks it up again, so a record removed meanwhile is not
// written.
static texturen* edited = nullptr;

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
  TextDialogArt = mode;
  edited = mode == RecordDialogMode::change ? textx : nullptr;
  DialogParts d = begin_dialog(parent, "textdialog", "textrow1", 300, 270);
  WTexturDialog = d.shell;
  Widget row2 = make_framed_row(d.row1, "textframe1", "textrow2", {XmVERTICAL});
  make_scale(row2, "textprozent", "Sichtbarkeit", TextDialog.sicht, kHundredths,
             CBTextScaleCanged, nullptr, XmHORIZONTAL);
  make_label(row2, "Dateiname");
  Texturedateiname = make_text_field(row2, "textdn", TextDialog.dateiname, 14);
  make_label(row2, "Texture Name");
  Texturename = make_text_field(row2, "texttn", TextDialog.name, 14);
  make_button_row(d.row1, "textrow3", kButtonRowLayout,
                  {{"ok", CBTextOk}, {"cancel", CBTextCancel}, {"help", CBTextHelp}});
  show_dialog(WTexturDialog, CBTextCancel);
}

void CBTextScaleCanged(Widget, XtPointer, XtPointer call) { TextDialog.sicht = scale_reading(call, kHundredths); }

void CBTextOk(Widget, XtPointer, XtPointer) {
  // Both names go to the scene file as single words: refuse what it cannot hold.
  TextDialogRec in = TextDialog;
  const char* error = nullptr;
  if (!read_name(field_text(Texturedateiname), in.dateiname, &error) ||
      !read_name(field_text(Texturename), in.name, &error)) {
    errorbox(error);
    return;
  }
  TextDialog = in;
  if (TextDialogArt == RecordDialogMode::create) {
    ank_texturen(TextDialog.sicht, TextDialog.dateiname, TextDialog.name);
    gespeichert = 0;
  } else if (TextDialogArt == RecordDialogMode::change) {
    if (record_still_designated(textanf, textx, edited)) {
      TextDialog_get(&edited->sicht, edited->bildname, edited->name);
      gespeichert = 0;
    } else {
      errorbox(kRecordGone);
    }
  }
  edited = nullptr;
  close_dialog(WTexturDialog);
}

void CBTextCancel(Widget, XtPointer, XtPointer) {
  edited = nullptr;
  close_dialog(WTexturDialog);
}

void CBTextHelp(Widget, XtPointer, XtPointer) { show_dialog_help(helptexturdialog); }
