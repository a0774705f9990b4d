// The wave dialog: the name and the three components (position, frequency, amplitude, damping, wave length) of one wave record.
#include <Xm/RowColumn.h>

#include <cstring>
#include <memory>

#include "kit/boxes.h"
#include "modeller/dialogs/surfaces/surface_dialogs.h"
#include "modeller/ui/ui.h"
#include "modeller/scene/scene.h"

using namespace surface_frame;

// Edits one wave record through WaveDialog, a working copy that holds 21 floats as three runs of
// seven, one run for each component. WaveDialog_init loads it, and wavedialog builds the three
// component rows from the table kComponents. The amplitude and damping scales write into the copy
// as they move, while positions, frequencies, wave lengths and the name stay in their text fields
// until CBWaveOk reads them. Ok then creates a record or updates the one remembered at opening.
WaveDialogRec WaveDialog;
Widget WWaveDialog = nullptr;
const char* const helpwavedialog = "Definition einer Welle";

// Offsets of a component's values in the 21 floats.
enum { kPos = 0, kFreq = 3, kAmp = 4, kDamp = 5, kLen = 6, kPerComponent = 7 };

// The state of the dialog w belongs to (w null: the open dialog's).
static WaveDialogState* state_of(Widget w) {
  return dialog_state<WaveDialogState>(w ? w : WWaveDialog);
}

// Describes the row of one component. The pointers to members say which fields of WaveDialogState
// take its text widgets, so the loops that build the dialog and read it on ok can treat all three
// components alike.
struct WaveComponentForm {
  const char *frame, *row, *pos, *amp, *damp, *freq, *len;
  XtCallbackProc amp_cb, damp_cb;
  Widget WaveDialogState::*pos_w;
  Widget WaveDialogState::*freq_w;
  Widget WaveDialogState::*len_w;
};

// Entry c belongs to the floats from c * kPerComponent on, and its callbacks must call set_value
// with the same c. Entry 1, for example, covers elements 7 to 13.
static const WaveComponentForm kComponents[3] = {
    {"waveframe2", "waverow4", "wavepos1", "waveamp1", "wavedamp1", "wavefreq1", "wavelaenge1",
     CBWaveAmpCanged1, CBWaveDampCanged1, &WaveDialogState::wavepos1, &WaveDialogState::wavefrequenz1,
     &WaveDialogState::wavelaenge1},
    {"waveframe3", "waverow5", "wavepos2", "waveamp2", "wavedamp2", "wavefreq2", "wavelaenge2",
     CBWaveAmpCanged2, CBWaveDampCanged2, &WaveDialogState::wavepos2, &WaveDialogState::wavefrequenz2,
     &WaveDialogState::wavelaenge2},
    {"waveframe4", "waverow6", "wavepos3", "waveamp3", "wavedamp3", "wavefreq3", "wavelaenge3",
     CBWaveAmpCanged3, CBWaveDampCanged3, &WaveDialogState::wavepos3, &WaveDialogState::wavefrequenz3,
     &WaveDialogState::wavelaenge3},
};

void WaveDialog_init(const float v[21], const char* name) {
  // The size comes from the member because the parameter v is really a pointer, whose own size
  // would be far too small.
  std::memcpy(WaveDialog.v, v, sizeof WaveDialog.v);
  copy_name(WaveDialog.name, name);
}

void WaveDialog_get(float v[21], char* name) {
  std::memcpy(v, WaveDialog.v, sizeof WaveDialog.v);
  std::memcpy(name, WaveDialog.name, kNameSize);
}

void wavedialog(Widget parent, RecordDialogMode mode) {
  auto s = std::make_unique<WaveDialogState>();
  s->WaveDialogArt = mode;
  s->edited = mode == RecordDialogMode::change ? handle_of(wavex) : Handle<wave>{};
  DialogParts d = begin_dialog(parent, "wavedialog", "waverow1", 655, 380);
  WWaveDialog = d.shell;
  Widget row2 = make_framed_row(d.row1, "waveframe1", "waverow2", {XmVERTICAL});
  make_label(row2, "Wellenname");
  s->wavename = make_text_field(row2, "wavename", WaveDialog.name);
  for (int c = 0; c < 3; ++c) {
    const WaveComponentForm& f = kComponents[c];
    // For c = 2 this points at element 14, so v[kLen] is element 20, the last of the 21.
    const float* v = WaveDialog.v + c * kPerComponent;
    Widget row = make_framed_row(d.row1, f.frame, f.row, {XmHORIZONTAL});
    (*s).*f.pos_w = make_text_field(row, f.pos, shown_vector(vector(v[kPos], v[kPos + 1], v[kPos + 2])));
    make_scale(row, f.amp, "Amplitude", v[kAmp], kHundredths, f.amp_cb, nullptr, XmHORIZONTAL);
    make_scale(row, f.damp, "Dämpfung", v[kDamp], kHundredths, f.damp_cb, nullptr, XmHORIZONTAL);
    make_label(row, "f:");
    (*s).*f.freq_w = make_text_field(row, f.freq, shown_number(v[kFreq]), 5);
    make_label(row, "l:");
    (*s).*f.len_w = make_text_field(row, f.len, shown_number(v[kLen]), 5);
  }
  // The state now belongs to the dialog and s is empty, so this must follow the loop that stores
  // the text widgets in it.
  attach_dialog_state(d.row1, std::move(s));
  make_button_row(d.row1, "waverow3", kButtonRowLayout,
                  {{"ok", CBWaveOk}, {"cancel", CBWaveCancel}, {"help", CBWaveHelp}});
  show_dialog(WWaveDialog, CBWaveCancel);
}

static void set_value(int component, int offset, XtPointer call) {
  // Components count from 0 here although the callbacks are numbered from 1: CBWaveDampCanged2
  // writes element 1 * 7 + 5 = 12.
  WaveDialog.v[component * kPerComponent + offset] = scale_reading(call, kHundredths);
}

void CBWaveAmpCanged1(Widget, XtPointer, XtPointer call) { set_value(0, kAmp, call); }
void CBWaveAmpCanged2(Widget, XtPointer, XtPointer call) { set_value(1, kAmp, call); }
void CBWaveAmpCanged3(Widget, XtPointer, XtPointer call) { set_value(2, kAmp, call); }
void CBWaveDampCanged1(Widget, XtPointer, XtPointer call) { set_value(0, kDamp, call); }
void CBWaveDampCanged2(Widget, XtPointer, XtPointer call) { set_value(1, kDamp, call); }
void CBWaveDampCanged3(Widget, XtPointer, XtPointer call) { set_value(2, kDamp, call); }

static void close_wave() {
  // Comes before close_dialog, while WWaveDialog still designates the dialog holding the state.
  take_dialog_state<WaveDialogState>(WWaveDialog);
  close_dialog(WWaveDialog);
}

void CBWaveOk(Widget w, XtPointer, XtPointer) {
  const WaveDialogState* s = state_of(w);
  if (!s) return;
  // The copy already carries the amplitudes and dampings that the scales stored; the loop below
  // replaces the other values. Working on a copy means that an unreadable field in the third row
  // does not leave the first two rows half applied.
  WaveDialogRec in = WaveDialog;
  for (int c = 0; c < 3; ++c) {
    const WaveComponentForm& f = kComponents[c];
    float* v = in.v + c * kPerComponent;
    if (!read_floats(field_text(s->*f.pos_w), v + kPos, 3) ||
        !read_floats(field_text(s->*f.freq_w), v + kFreq, 1) ||
        !read_floats(field_text(s->*f.len_w), v + kLen, 1)) {
      errorbox(kBadNumber);
      return;
    }
  }
  const char* error = nullptr;
  if (!read_name(field_text(s->wavename), in.name, &error)) {
    errorbox(error);
    return;
  }
  // Reached only when all fields were readable, so the working copy changes as a whole.
  WaveDialog = in;
  if (s->WaveDialogArt == RecordDialogMode::create) {
    ank_wave(WaveDialog.name, WaveDialog.v);
    gespeichert = 0;
  } else if (s->WaveDialogArt == RecordDialogMode::change) {
    if (wave* rec = aktuelle_szene.find(s->edited)) {
      for (int c = 0; c < 3; ++c) {
        const float* v = WaveDialog.v + c * kPerComponent;
        wave_komponente& k = rec->k[c];
        // The record keeps each component as a structure, so the run of seven floats is spread
        // over its members by offset, not copied as a block.
        k.position = vector(v[kPos], v[kPos + 1], v[kPos + 2]);
        k.frequenz = v[kFreq];
        k.amplitude = v[kAmp];
        k.daempfung = v[kDamp];
        k.wellenlaenge = v[kLen];
      }
      copy_name(rec->name, WaveDialog.name);
      gespeichert = 0;
    } else {
      errorbox(kRecordGone);
    }
  }
  // Kept last because s must not be used once its state has been taken from the dialog.
  close_wave();
}

void CBWaveCancel(Widget, XtPointer, XtPointer) { close_wave(); }

void CBWaveHelp(Widget, XtPointer, XtPointer) { show_dialog_help(helpwavedialog); }
