// The surface record dialogs: image texture, 3D texture, pattern, wave, cover.
#pragma once

#include <Xm/Xm.h>

#include <string>
#include <vector>

#include "kit/colour_swatch.h"
#include "modeller/dialogs/dialog_modes.h"
#include "modeller/dialogs/surfaces/surface_frame.h"
#include "modeller/scene/records.h"

// ---------------------------------------------------------------------------
// Image texture. Mode 1 appends a texture on Ok, mode 2 writes into the
// record the list cursor textx designated when the dialog opened.

struct TextDialogRec {
  float sicht = 1.0f;              // visibility 0..1
  char dateiname[kNameSize] = {};  // image file name
  char name[kNameSize] = {};       // texture name
};
extern TextDialogRec TextDialog;
extern Widget WTexturDialog;
// The state of the open dialog, kept with its widgets from opening to closing.
struct TextDialogState {
  RecordDialogMode TextDialogArt = RecordDialogMode::create;
  Widget Texturedateiname = nullptr, Texturename = nullptr;
  Handle<texturen> edited;  // the record a change writes into (textx at opening)
};
extern const char* const helptexturdialog;

void TextDialog_init(float sicht, const char* datei, const char* name);
void TextDialog_get(float* sicht, char* datei, char* name);  // both buffers kNameSize
void texturdialog(Widget parent, RecordDialogMode mode);
void CBTextScaleCanged(Widget, XtPointer, XtPointer);
void CBTextOk(Widget, XtPointer, XtPointer);
void CBTextCancel(Widget, XtPointer, XtPointer);
void CBTextHelp(Widget, XtPointer, XtPointer);

// ---------------------------------------------------------------------------
// Pattern. Colours are kept red, blue, green, as in the record.

struct MusterDialogRec {
  float red1 = 0, blue1 = 0, green1 = 0, red2 = 0, blue2 = 0, green2 = 0;
  float sicht = 0;
  float bereich1 = 0, bereich2 = 0;
  int art = 1;        // 1..7
  int ausfaelle = 0;  // 0 or 1
  char name[kNameSize] = {};
  ColourSwatch cell;  // one cell for both colours
};
extern MusterDialogRec MusterDialog;
extern Widget WMusterDialog;
// The state of the open dialog, kept with its widgets from opening to closing.
struct MusterDialogState {
  RecordDialogMode MusterDialogArt = RecordDialogMode::create;
  Widget Mustername = nullptr, WBereich = nullptr;
  Handle<muster> edited;  // the record a change writes into (mustx at opening)
};
extern GC MusterDialogGCFarbe;
extern const char* const helpmusterdialog;

// Colour arguments in the order colour 1 red, blue, green, colour 2 red, blue, green.
void MusterDialog_init(float r1, float b1, float g1, float r2, float b2, float g2, float sicht,
                       float bereich1, float bereich2, int art, int ausfaelle, const char* name);
void MusterDialog_get(float* r1, float* b1, float* g1, float* r2, float* b2, float* g2,
                      float* sicht, float* bereich1, float* bereich2, int* art, int* ausfaelle,
                      char* name);
void musterdialog(Widget parent, RecordDialogMode mode);
void CBMusterScaleCanged(Widget, XtPointer, XtPointer);
void CBProzent(Widget, XtPointer, XtPointer);
void CBRandom(Widget, XtPointer, XtPointer);
void CBButtonM(Widget, XtPointer, XtPointer);
void CBMusterFarbanzeige(Widget, XtPointer, XtPointer);
void CBMusterOk(Widget, XtPointer, XtPointer);
void CBMusterCancel(Widget, XtPointer, XtPointer);
void CBMusterHelp(Widget, XtPointer, XtPointer);
void MusterFarbealloc(Widget w, int colour);  // colour 1 or 2
void MusterFarbanzeige(int colour);

// ---------------------------------------------------------------------------
// 3D texture. Colours are kept red, blue, green; init and get take and give
// them red, green, blue.

struct Text3dDialogRec {
  float red1 = 0, blue1 = 0, green1 = 0, red2 = 0, blue2 = 0, green2 = 0;
  float sicht = 0, abs = 0;
  int art = 1;  // 1 "Kugel", 2 "Zylinder"
  int ausfaelle = 0;
  int anz = 0;
  vector d, r;
  char name[kNameSize] = {};
  ColourSwatch cell;  // one cell for both colours
};
extern Text3dDialogRec Text3dDialog;
extern Widget WText3dDialog;
// The state of the open dialog, kept with its widgets from opening to closing.
struct Text3dDialogState {
  RecordDialogMode Text3dDialogArt = RecordDialogMode::create;
  Widget WText3dname = nullptr, WText3danz = nullptr, WText3dabs = nullptr, WText3dd = nullptr,
         WText3dr = nullptr;
  Handle<text3d> edited;  // the record a change writes into (text3dx at opening)
};
extern GC Text3dDialogGCFarbe;
extern const char* const helptext3ddialog;

void Text3dDialog_init(float r1, float g1, float b1, float r2, float g2, float b2, float sicht,
                       float abs, int art, int ausfaelle, int anz, vector d, vector r,
                       const char* name);
void Text3dDialog_get(float* r1, float* g1, float* b1, float* r2, float* g2, float* b2,
                      float* sicht, float* abs, int* art, int* ausfaelle, int* anz, vector* d,
                      vector* r, char* name);
void text3ddialog(Widget parent, RecordDialogMode mode);
void CBText3dScaleCanged(Widget, XtPointer, XtPointer);
void CBText3dProzent(Widget, XtPointer, XtPointer);
void CBText3dRandom(Widget, XtPointer, XtPointer);
void CBText3dButtonM(Widget, XtPointer, XtPointer);
void CBText3dFarbanzeige(Widget, XtPointer, XtPointer);
void CBText3dOk(Widget, XtPointer, XtPointer);
void CBText3dCancel(Widget, XtPointer, XtPointer);
void CBText3dHelp(Widget, XtPointer, XtPointer);
void Text3dFarbealloc(Widget w, int colour);
void Text3dFarbanzeige(int colour);

// ---------------------------------------------------------------------------
// Wave: 21 values (per component position x, y, z, frequency, amplitude,
// damping, wave length) and a name.

struct WaveDialogRec {
  float v[21] = {};
  char name[kNameSize] = {};
};
extern WaveDialogRec WaveDialog;
extern Widget WWaveDialog;
// The state of the open dialog, kept with its widgets from opening to closing.
struct WaveDialogState {
  RecordDialogMode WaveDialogArt = RecordDialogMode::create;
  Widget wavename = nullptr, wavepos1 = nullptr, wavepos2 = nullptr, wavepos3 = nullptr,
         wavefrequenz1 = nullptr, wavefrequenz2 = nullptr, wavefrequenz3 = nullptr,
         wavelaenge1 = nullptr, wavelaenge2 = nullptr, wavelaenge3 = nullptr;
  Handle<wave> edited;  // the record a change writes into (wavex at opening)
};
extern const char* const helpwavedialog;

void WaveDialog_init(const float v[21], const char* name);
void WaveDialog_get(float v[21], char* name);
void wavedialog(Widget parent, RecordDialogMode mode);
void CBWaveAmpCanged1(Widget, XtPointer, XtPointer);
void CBWaveAmpCanged2(Widget, XtPointer, XtPointer);
void CBWaveAmpCanged3(Widget, XtPointer, XtPointer);
void CBWaveDampCanged1(Widget, XtPointer, XtPointer);
void CBWaveDampCanged2(Widget, XtPointer, XtPointer);
void CBWaveDampCanged3(Widget, XtPointer, XtPointer);
void CBWaveOk(Widget, XtPointer, XtPointer);
void CBWaveCancel(Widget, XtPointer, XtPointer);
void CBWaveHelp(Widget, XtPointer, XtPointer);

// ---------------------------------------------------------------------------
// Cover.

// Size of a choice label's text buffer.
inline constexpr std::size_t kCoverLabelSize = 80;

struct CoverDialogRec {
  float x1 = 0, x2 = 1, y1 = 0, y2 = 1, shiftx = 0, shifty = 0, scale = 0;
  int textM = 0, textV = 0, mustM = 0, mustV = 0, T = 0, NormalV = 0, anzf = 0;
  unsigned long wave = 0, text3d = 0;
  // The choice lists' items, built at opening and freed at closing.
  std::vector<XmString> muster_items, textur_items, wave_items, text3d_items;
  // The six choice labels' texts: texture M, texture V, pattern M, pattern V, wave, 3D texture.
  char label[6][kCoverLabelSize] = {};
};
extern CoverDialogRec CoverDialog;
extern Widget WCoverDialog;
// The state of the open dialog, kept with its widgets from opening to closing.
struct CoverDialogState {
  RecordDialogMode Art = RecordDialogMode::create;
  Widget Coverxp1 = nullptr, Coverxp2 = nullptr, Coveryp1 = nullptr, Coveryp2 = nullptr,
         Coververx = nullptr, Coververy = nullptr, Coverscal = nullptr, Coveranzf = nullptr;
  Widget CoverTextureMLabel = nullptr, CoverTextureVLabel = nullptr, CoverMusterMLabel = nullptr,
         CoverMusterVLabel = nullptr, CoverWaveLabel = nullptr, CoverText3dLabel = nullptr;
  Handle<cover> edited;  // the record a change writes into (coverx at opening)
};
extern const char* const helpcoverdialog;

void CoverDialog_init(float x1, float x2, float y1, float y2, float shiftx, float shifty,
                      float scale, int textM, int textV, int mustM, int mustV, int T, int NormalV,
                      int anzf, unsigned long wave, unsigned long text3d);
void CoverDialog_get(float* x1, float* x2, float* y1, float* y2, float* shiftx, float* shifty,
                     float* scale, int* textM, int* textV, int* mustM, int* mustV, int* T,
                     int* NormalV, int* anzf, unsigned long* wave, unsigned long* text3d);
void coverdialog(Widget parent, RecordDialogMode mode);
void create_cover_listen();
void delete_cover_listen();
// Sets the six choice labels' texts to "0" (start-up).
void cover_labels_reset();
void CBTextureMuster(Widget, XtPointer, XtPointer);
void CBTextureVector(Widget, XtPointer, XtPointer);
void CBMusterM(Widget, XtPointer, XtPointer);
void CBMusterV(Widget, XtPointer, XtPointer);
void CBWave(Widget, XtPointer, XtPointer);
void CBText3d(Widget, XtPointer, XtPointer);
void CBButtonT(Widget, XtPointer, XtPointer);
void CBNormalv(Widget, XtPointer, XtPointer);
void CBCoverOk(Widget, XtPointer, XtPointer);
void CBCoverCancel(Widget, XtPointer, XtPointer);
void CBCoverHelp(Widget, XtPointer, XtPointer);
