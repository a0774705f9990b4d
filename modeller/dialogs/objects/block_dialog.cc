// The block dialog: a four-cornered base and a height along the base's normal.
#include <cmath>

#include "modeller/dialogs/objects/objects_dialogs.h"
#include "modeller/scene/grobjekt.h"
#include "modeller/scene/current_scene.h"
#include "modeller/view/objects.h"
#include "modeller/ui/ui.h"

// A normal shorter than this leaves the top on the base.
static constexpr double kBlockNormalGuard = 1e-8;

// One record serves every block dialog. load overwrites it at each opening, so no values carry
// over from the previous block.
BlockDialogRec BlockDialog;
Widget WBlockDialog = nullptr;
static const char* const helpblockdialog = "Definition eines Blockes.";

void BlockDialog_init(unsigned long cover, vector c1, vector c2, vector c3, vector c4, vector c5,
                      vector c6, vector c7, vector c8) {
  BlockDialog.head.cover = cover;
  const vector c[8] = {c1, c2, c3, c4, c5, c6, c7, c8};
  for (int i = 0; i < 8; ++i) BlockDialog.c[i] = c[i];
  // The height is not passed in but measured as the distance from c1 to c5, the corner above it.
  // The default block gives 0.9 - 0.1 = 0.8.
  BlockDialog.height = abs(c5 - c1);
}

void BlockDialog_get(unsigned long* cover, vector* c1, vector* c2, vector* c3, vector* c4,
                     vector* c5, vector* c6, vector* c7, vector* c8) {
  *cover = BlockDialog.head.cover;
  // Indexes 0 to 3 are the base and 4 to 7 the top, with corner i + 4 above corner i. None of the
  // pointers may be null.
  vector* out[8] = {c1, c2, c3, c4, c5, c6, c7, c8};
  for (int i = 0; i < 8; ++i) *out[i] = BlockDialog.c[i];
}

void blocksetvect(vector p1, vector p2, vector p3, vector p4, float h) {
  // Only p1, p2 and p3 set the direction; p4 has no say in it. The default base gives 0.9;0;0 x
  // 0.9;0.9;0 = 0;0;0.81, which scales to the unit normal 0;0;1. Listing the corners the other way
  // round turns the normal over and puts the top on the other side.
  const vector n = cross(p2 - p1, p3 - p1);
  const float len = static_cast<float>(std::sqrt(length_squared(n)));
  // Corners on one line give a normal of length 0, and the guard keeps that from being divided by.
  const vector e = len > kBlockNormalGuard ? n * (1.0f / len) : vector(0, 0, 0);
  const vector base[4] = {p1, p2, p3, p4};
  for (int i = 0; i < 4; ++i) {
    BlockDialog.c[i] = base[i];
    BlockDialog.c[i + 4] = base[i] + e * h;
  }
  BlockDialog.height = h;
}

static void load(grobjekt* obj) {
  // The frame passes a null obj unless an object is being changed, so a new block starts from the
  // defaults.
  if (obj && obj->as_block()) {
    vector c[8];
    obj->as_block()->get(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7]);
    BlockDialog_init(obj->covernr, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
  } else {
    BlockDialog_init(0, vector(0.1f, 0.1f, 0.1f), vector(1.0f, 0.1f, 0.1f),
                     vector(1.0f, 1.0f, 0.1f), vector(0.1f, 1.0f, 0.1f),
                     vector(0.1f, 0.1f, 0.9f), vector(1.0f, 0.1f, 0.9f),
                     vector(1.0f, 1.0f, 0.9f), vector(0.1f, 1.0f, 0.9f));
  }
}

// The four base corners (BlockWText 1 to 4), then the height (BlockWText5).
static void build(GeometryDialogState& s, Widget row2) {
  make_label(row2, "Vektoren x;y;z :");
  static const char* const names[4] = {"blockp1", "blockp2", "blockp3", "blockp4"};
  for (int i = 0; i < 4; ++i)
    s.WText.push_back(make_text_field(row2, names[i], shown_vector(BlockDialog.c[i])));
  s.WText.push_back(make_text_field(row2, "blockl", shown_number(BlockDialog.height)));
}

static bool read(const GeometryDialogState& s) {
  static const char* const messages[4] = {
      "Vektor 1 liefert eine ungültige Zahl!", "Vektor 2 liefert eine ungültige Zahl!",
      "Vektor 3 liefert eine ungültige Zahl!", "Vektor 4 liefert eine ungültige Zahl!"};
  vector p[4] = {BlockDialog.c[0], BlockDialog.c[1], BlockDialog.c[2], BlockDialog.c[3]};
  // A relative corner counts from the corner before it, already resolved: 0;0;0, then offsets
  // 1;0;0 and 0;1;0, give 1;0;0 and 1;1;0.
  if (!read_corner_fields(s.WText.data(), p, messages)) return false;
  float h = BlockDialog.height;
  if (!read_number_field(s.WText[4], &h, 1, "Hoehe l liefert eine ungültige Zahl!")) return false;
  // Reached only when all five fields were accepted. Until then the entries stay in p and h, and
  // the record is unchanged.
  blocksetvect(p[0], p[1], p[2], p[3], h);
  return true;
}

static void append(unsigned long nr) {
  const vector* c = BlockDialog.c;
  // Without an object number no block geometry is made at all.
  grobjekt* obj = nr ? ank_block(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]) : nullptr;
  if (obj) create_block(obj, obj->ankettnr, nr);
}

static void change(grobjekt* obj) {
  if (!obj || !obj->as_block()) return;
  const vector* c = BlockDialog.c;
  obj->covernr = BlockDialog.head.cover;
  // The new corners must be in the object before aendere_block receives it.
  obj->as_block()->init(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
  gespeichert = 0;
  aendere_block(obj);
}

static const GeometryDialogType kBlock = {
    TYP_BLOCK,
    {"blockdialog", "blockrow1", "blockframe1", "blockrow2", "blockcoverf", "blockc",
     "blockcover", "blockrow3", 400, 430},
    helpblockdialog, &WBlockDialog, &BlockDialog.head, load, build, read, append, change};

void blockdialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art) {
  open_geometry_dialog_of(kBlock, parent, obj, anknr, art);
}
