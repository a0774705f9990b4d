// The wave dialog: the name and the three components (position, frequency, amplitude, damping, wave length) of one wave record.
#include <Xm/RowColumn.h>

#include <cstring>

#include "modeller/boxes/boxes.h"
#include "modeller/dialogs/surfaces/surface_dialogs.h"
#include "modeller/ui/ui.h"

using namespace surface_frame;

WaveDialogRec WaveDialog;
Widget WWaveDialog = nullptr;
RecordDialogMode WaveDialogArt = RecordDialogMode::create;
Widget wavename = nullptr, wavepos1 = nullptr, wavepos2 = nullptr, wavepos3 = nullptr,
       wavefrequenz1 = nullptr, wavefrequenz2 = nullptr, wavefrequenz3 = nullptr,
       wavelaenge1 = nullptr, wavelaenge2 = nullptr, wavelaenge3 = nullptr;
const char* const helpwavedialog = "Definition einer Welle";

// Offsets of a component's values in the 21 floats.
enum { kPos = 0, kFreq = 3, kAmp = 4, kDamp = 5, kLen = 6, kPerComponent = 7 };

// The record a change writes into: the one wavex designated at opening.
static wave* edited = nullptr;

struct WaveComponentForm {
  const char *frame, *row, *pos, *amp, *damp, *freq, *len;
  XtCallbackProc amp_cb, damp_cb;
  Widget *pos_w, *freq_w, *len_w;
};

static const WaveComponentForm kComponents[3] = {
    {"waveframe2", "waverow4", "wavepos1", "waveamp1", "wavedamp1", "wavefreq1", "wavelaenge1",
     CBWaveAmpCanged1, CBWaveDampCanged1, &wavepos1, &wavefrequenz1, &wavelaenge1},
    {"waveframe3", "waverow5", "wavepos2", "waveamp2", "wavedamp2", "wavefreq2", "wavelaenge2",
     CBWaveAmpCanged2, CBWaveDampCanged2, &wavepos2, &wavefrequenz2, &wavelaenge2},
    {"waveframe4", "waverow6", "wavepos3", "waveamp3", "wavedamp3", "wavefreq3", "wavelaenge3",
     CBWaveAmpCanged3, CBWaveDampCanged3, &wavepos3, &wavefrequenz3, &wavelaenge3},
};

void WaveDialog_init(const float v[21], const char* name) {
  std::memcpy(WaveDialog.v, v, sizeof WaveDialog.v);
  copy_name(WaveDialog.name, name);
}

void WaveDialog_get(float v[21], char* name) {
  std::memcpy(v, WaveDialog.v, sizeof WaveDialog.v);
  std::memcpy(name, WaveDialog.name, kNameSize);
}

void wavedialog(Widget parent, RecordDialogMode mode) {
  WaveDialogArt = mode;
  edited = mode == RecordDialogMode::change ? wavex : nullptr;
  DialogParts d = begin_dialog(parent, "wavedialog", "waverow1", 655, 380);
  WWaveDialog = d.shell;
  Widget row2 = make_framed_row(d.row1, "waveframe1", "waverow2", {XmVERTICAL});
  make_label(row2, "Wellenname");
  wavename = make_text_field(row2, "wavename", WaveDialog.name);
  for (int c = 0; c < 3; ++c) {
    const WaveComponentForm& f = kComponents[c];
    const float* v = WaveDialog.v + c * kPerComponent;
    Widget row = make_framed_row(d.row1, f.frame, f.row, {XmHORIZONTAL});
    *f.pos_w = make_text_field(row, f.pos, format_vector(vector(v[kPos], v[kPos + 1], v[kPos + 2])));
    make_scale(row, f.amp, "Amplitude", v[kAmp], kHundredths, f.amp_cb, nullptr, XmHORIZONTAL);
    make_scale(row, f.damp, "Dämpfung", v[kDamp], kHundredths, f.damp_cb, nullptr, XmHORIZONTAL);
    make_label(row, "f:");
    *f.freq_w = make_text_field(row, f.freq, format_number(v[kFreq]), 5);
    make_label(row, "l:");
    *f.len_w = make_text_field(row, f.len, format_number(v[kLen]), 5);
  }
  make_button_row(d.row1, "waverow3", kButtonRowLayout,
                  {{"ok", CBWaveOk}, {"cancel", CBWaveCancel}, {"help", CBWaveHelp}});
  show_dialog(WWaveDialog, CBWaveCancel);
}

static void set_value(int component, int offset, XtPointer call) {
  WaveDialog.v[component * kPerComponent + offset] = scale_reading(call, kHundredths);
}

void CBWaveAmpCanged1(Widget, XtPointer, XtPointer call) { set_value(0, kAmp, call); }
void CBWaveAmpCanged2(Widget, XtPointer, XtPointer call) { set_value(1, kAmp, call); }
void CBWaveAmpCanged3(Widget, XtPointer, XtPointer call) { set_value(2, kAmp, call); }
void CBWaveDampCanged1(Widget, XtPointer, XtPointer call) { set_value(0, kDamp, call); }
void CBWaveDampCanged2(Widget, XtPointer, XtPointer call) { set_value(1, kDamp, call); }
void CBWaveDampCanged3(Widget, XtPointer, XtPointer call) { set_value(2, kDamp, call); }

static void close_wave() {
  edited = nullptr;
  close_dialog(WWaveDialog);
}

void CBWaveOk(Widget, XtPointer, XtPointer) {
  WaveDialogRec in = WaveDialog;
  for (int c = 0; c < 3; ++c) {
    const WaveComponentForm& f = kComponents[c];
    float* v = in.v + c * kPerComponent;
    if (!read_floats(field_text(*f.pos_w), v + kPos, 3) ||
        !read_floats(field_text(*f.freq_w), v + kFreq, 1) ||
        !read_floats(field_text(*f.len_w), v + kLen, 1)) {
      errorbox(kBadNumber);
      return;
    }
  }
  const char* error = nullptr;
  if (!read_name(field_text(wavename), in.name, &error)) {
    errorbox(error);
    return;
  }
  WaveDialog = in;
  if (WaveDialogArt == RecordDialogMode::create) {
    ank_wave(WaveDialog.name, WaveDialog.v);
    gespeichert = 0;
  } else if (WaveDialogArt == RecordDialogMode::change) {
    if (record_still_designated(waveanf, wavex, edited)) {
      wave* w = edited;
      for (int c = 0; c < 3; ++c) {
        const float* v = WaveDialog.v + c * kPerComponent;
        wave_komponente& k = w->k[c];
        k.position = vector(v[kPos], v[kPos + 1], v[kPos + 2]);
        k.frequenz = v[kFreq];
        k.amplitude = v[kAmp];
        k.daempfung = v[kDamp];
        k.wellenlaenge = v[kLen];
      }
      copy_name(w->name, WaveDialog.name);
      gespeichert = 0;
    } else {
      errorbox(kRecordGone);
    }
  }
  close_wave();
}

void CBWaveCancel(Widget, XtPointer, XtPointer) { close_wave(); }

void CBWaveHelp(Widget, XtPointer, XtPointer) { show_dialog_help(helpwavedialog); }
