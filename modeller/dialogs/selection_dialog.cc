// The selection dialog of the light and surface menu: lists the records of one kind and opens its dialog to make a new one or change the picked one, or deletes the picked one.
#include <Xm/List.h>
#include <Xm/MessageB.h>
#include <Xm/RowColumn.h>

#include <cstdio>
#include <functional>

#include "modeller/dialogs/selection_dialog.h"

#include "base/utf8.h"
#include "kit/boxes.h"
#include "modeller/dialogs/lights/lights_dialogs.h"
#include "modeller/dialogs/register.h"
#include "modeller/dialogs/surfaces/surface_dialogs.h"
#include "modeller/view/view.h"
#include "modeller/scene/references.h"
#include "modeller/scene/scene.h"
#include "modeller/ui/ui.h"

using namespace surface_frame;

Widget WAusDialog = nullptr, WList = nullptr, WLabel = nullptr;
int Objart = 0;
const char* const helpausdialog = "Waehlen Sie das zu aendernde Objekt aus oder NEU.";

// The picked record number (0: none) and the items handed to the list.
static unsigned long nr = 0;
static std::vector<XmString> pXSList;

// Visible items of the list.
static constexpr int kAusVisibleItems = 7;

// What the selection dialog does with one record kind: the kind's dialog
// (its handle, the key shown while it is open, loading its defaults or
// record n, its builder).
struct RecordKind {
  Widget* shell;
  const char* busy_key;
  void (*load_defaults)();
  bool (*load_record)(unsigned long n);
  void (*open)(Widget, RecordDialogMode);
  // Deleting: how many references name record n (scene/references.h; 0 for the lights, which
  // nothing names), the open dialogs that show numbers of the kind (Holder bits), and the
  // removal of the record numbered n now, kept by handle for the question before it (an
  // empty function when there is no such record).
  std::size_t (*uses)(unsigned long n);
  unsigned holders;
  std::function<bool()> (*removal)(unsigned long n);
};

// Dialogs that show record numbers of other kinds in their lists and write them back on
// their Ok: records of such a kind are not deleted while one is open.
enum Holder : unsigned {
  kCoverDialog = 1,       // textures, patterns, waves, 3D textures
  kBackgroundDialog = 2,  // textures, patterns
  kObjectDialog = 4,      // covers
};

// Points the list's cursor at record n; null (cursor kept) when there is none.
template <class R>
static R* point_cursor(R* head, R*& cursor, unsigned long n) {
  for (R* r = head; r; r = r->next)
    if (r->nr == n) return cursor = r;
  return nullptr;
}

static void licht_defaults() { LichtDialog_init(1, 1, 1, 10.0f, 1, 1, 0); }
static bool licht_record(unsigned long n) {
  lichtquelle* l = point_cursor(lichtanf, lichtx, n);
  // The record holds red, green, blue; the dialog takes red, blue, green.
  if (l)
    LichtDialog_init(l->red, l->blue, l->green, l->intensity, l->position.x, l->position.y,
                     l->position.z);
  return l;
}
static void strahler_defaults() {
  StrahlerDialog_init(1, 1, 1, 10.0f, vector(1, 1, 0), vector(1, 1, 1), 0.9f);
}
static bool strahler_record(unsigned long n) {
  strahler* l = point_cursor(strahleranf, strahlerx, n);
  if (l)
    StrahlerDialog_init(l->red, l->blue, l->green, l->intensity, l->position, l->richtung,
                        l->oeffnung);
  return l;
}
static void lichtpoly_defaults() {
  LichtPolygonDialog_init(1, 1, 1, 10.0f, 3, 3, 3.14f, vector(-0.77f, 0.1f, 0.14f),
                          vector(-0.28f, 0.86f, 0.14f), vector(-0.91f, 1.26f, 0.65f),
                          vector(-1.4f, 0.5f, 0.65f));
}
static bool lichtpoly_record(unsigned long n) {
  lichtpoly* l = point_cursor(lichtpolyanf, lichtpolyx, n);
  if (l)
    LichtPolygonDialog_init(l->red, l->green, l->blue, l->intensity, l->X, l->Y, l->W, l->p1,
                            l->p2, l->p3, l->p4);
  return l;
}
static void texture_defaults() { TextDialog_init(1.0f, "", ""); }
static bool texture_record(unsigned long n) {
  texturen* t = point_cursor(textanf, textx, n);
  if (t) TextDialog_init(t->sicht, t->bildname, t->name);
  return t;
}
static void text3d_defaults() {
  Text3dDialog_init(1, 0.2f, 0.2f, 0.2f, 1, 0.2f, 0.7f, 0.07f, 1, 0, 0,
                    vector(0.133f, 0.133f, 0.133f), vector(0, 1, 0), "text3d1");
}
static bool text3d_record(unsigned long n) {
  text3d* t = point_cursor(text3danf, text3dx, n);
  if (t)
    Text3dDialog_init(t->red1, t->green1, t->blue1, t->red2, t->green2, t->blue2, t->sicht,
                      t->abs, t->art, t->ausfaelle, t->anz, t->d, t->r, t->name);
  return t;
}
static void muster_defaults() {
  MusterDialog_init(0.25f, 0.25f, 0.25f, 0.9f, 0.9f, 0.9f, 0.7f, 0.2f, 0.2f, 2, 0, "");
}
static bool muster_record(unsigned long n) {
  muster* m = point_cursor(mustanf, mustx, n);
  if (m)
    MusterDialog_init(m->red1, m->blue1, m->green1, m->red2, m->blue2, m->green2, m->sicht,
                      m->bereich1, m->bereich2, m->art, m->ausfaelle, m->name);
  return m;
}
static void wave_defaults() {
  const float zero[21] = {};
  WaveDialog_init(zero, "");
}
static bool wave_record(unsigned long n) {
  wave* w = point_cursor(waveanf, wavex, n);
  if (!w) return false;
  float v[21];
  for (int c = 0; c < 3; ++c) {
    const wave_komponente& k = w->k[c];
    float* p = v + 7 * c;
    p[0] = k.position.x; p[1] = k.position.y; p[2] = k.position.z;
    p[3] = k.frequenz; p[4] = k.amplitude; p[5] = k.daempfung; p[6] = k.wellenlaenge;
  }
  WaveDialog_init(v, w->name);
  return true;
}
static void cover_defaults() { CoverDialog_init(0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }
static bool cover_record(unsigned long n) {
  cover* c = point_cursor(coveranf, coverx, n);
  if (c)
    CoverDialog_init(c->x1, c->x2, c->y1, c->y2, c->shiftx, c->shifty, c->scale, c->textM,
                     c->textV, c->mustM, c->mustV, c->T, c->NormalV, c->anzf, c->wavenr,
                     c->text3dnr);
  return c;
}

template <class R>
static std::size_t uses_of(unsigned long n) {
  return references_to<R>(aktuelle_szene, n);
}

// The lights' removals rebuild their markers.
template <bool (*Remove)(unsigned long), void (*Rebuild)()>
static bool remove_light(unsigned long n) {
  const bool removed = Remove(n);
  Rebuild();
  return removed;
}

// The removal of record n of kind R as it is numbered when the function runs: it finds the
// record by handle, so that one deleted or replaced meanwhile (by another delete, an open)
// is not taken for another that now carries its number.
template <class R, bool (*Remove)(unsigned long)>
static std::function<bool()> removal_of(unsigned long n) {
  const R* r = aktuelle_szene.records.list<R>().find(n);
  if (!r) return {};
  const Handle<R> h = handle_of(r);
  return [h] {
    const R* now = aktuelle_szene.find(h);
    return now && Remove(now->nr);
  };
}

static void open_licht(Widget parent, RecordDialogMode mode) { lichtdialog(parent, mode); }
static void open_strahler(Widget parent, RecordDialogMode mode) { strahlerdialog(parent, mode); }
static void open_lichtpoly(Widget parent, RecordDialogMode mode) { lichtpolygondialog(parent, mode); }

// The kind of a menu identifier; null for one outside the table.
static const RecordKind* record_kind(int kind) {
  static const RecordKind lights[3] = {
      {&WLichtDialog, "lichtnureinmal", licht_defaults, licht_record, open_licht, uses_of<lichtquelle>, 0,
       removal_of<lichtquelle, remove_light<entf_lichtquelle, neue_licht_marker>>},
      {&WStrahlerDialog, "lichtnureinmal", strahler_defaults, strahler_record, open_strahler,
       uses_of<strahler>, 0, removal_of<strahler, remove_light<entf_strahler, neue_strahler_marker>>},
      {&WLichtPolygonDialog, "lichtnureinmal", lichtpoly_defaults, lichtpoly_record, open_lichtpoly,
       uses_of<lichtpoly>, 0, removal_of<lichtpoly, remove_light<entf_lichtpoly, neue_lichtpoly_marker>>},
  };
  static const RecordKind surfaces[5] = {
      {&WTexturDialog, "textnureinmal", texture_defaults, texture_record, texturdialog, uses_of<texturen>,
       kCoverDialog | kBackgroundDialog, removal_of<texturen, entf_texturen>},
      {&WText3dDialog, "text3dnureinmal", text3d_defaults, text3d_record, text3ddialog, uses_of<text3d>,
       kCoverDialog, removal_of<text3d, entf_text3d>},
      {&WMusterDialog, "musternureinmal", muster_defaults, muster_record, musterdialog, uses_of<muster>,
       kCoverDialog | kBackgroundDialog, removal_of<muster, entf_muster>},
      {&WWaveDialog, "wavenureinmal", wave_defaults, wave_record, wavedialog, uses_of<wave>, kCoverDialog,
       removal_of<wave, entf_wave>},
      {&WCoverDialog, "covernureinmal", cover_defaults, cover_record, coverdialog, uses_of<cover>,
       kObjectDialog, removal_of<cover, entf_cover>},
  };
  switch (kind) {
    case 40: return &lights[0];
    case 42: return &lights[1];
    case 43: return &lights[2];
    default: return kind >= 46 && kind <= 50 ? &surfaces[kind - 46] : nullptr;
  }
}

// The item text, cut to kAusItemLength bytes (not inside a UTF-8 character).
static std::string item(const char* fmt, unsigned long n, const char* name = nullptr) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, static_cast<long>(n));
  std::string s = buf;
  if (name) s += name;
  s.resize(base::utf8_prefix(s, kAusItemLength));
  return s;
}

template <class R>
static void named_items(const R* head, std::vector<std::string>& out) {
  for (const R* r = head; r; r = r->next) out.push_back(item("%ld: ", r->nr, r->name));
}
template <class R>
static void numbered_items(const R* head, const char* fmt, std::vector<std::string>& out) {
  for (const R* r = head; r; r = r->next) out.push_back(item(fmt, r->nr));
}

std::vector<std::string> create_list(int kind) {
  std::vector<std::string> out;
  switch (kind) {
    case 40: numbered_items(lichtanf, "Lichtquelle %ld", out); break;
    case 42: numbered_items(strahleranf, "Strahler %ld", out); break;
    case 43: numbered_items(lichtpolyanf, "Lichtpolygon %ld", out); break;
    case 46: named_items(textanf, out); break;
    case 47: named_items(text3danf, out); break;
    case 48: named_items(mustanf, out); break;
    case 49: named_items(waveanf, out); break;
    case 50: numbered_items(coveranf, "%ld: Cover", out); break;
    default: std::fprintf(stderr, "Auswahldialog art= %d\n", kind);
  }
  return out;
}

static void free_items() {
  for (XmString s : pXSList) XmStringFree(s);
  pXSList.clear();
}

void ausdialog(Widget parent, int kind) {
  Objart = kind;
  nr = 0;
  DialogParts d = begin_dialog(parent, "ausdialog", "ausdrow1", 440, 250);
  WAusDialog = d.shell;
  Widget row2 = make_framed_row(d.row1, "ausframe1", "ausdrow2", {XmVERTICAL});
  Widget row3 = make_row(d.row1, "ausdrow3", {XmHORIZONTAL, XmPACK_COLUMN});
  WLabel = make_label(row2, "keine");
  free_items();
  for (const std::string& s : create_list(kind))
    pXSList.push_back(XmStringCreateLocalized(const_cast<char*>(s.c_str())));
  WList = make_scrolled_list(row2, "auslist", pXSList, kAusVisibleItems, CBList);
  make_push_button(row3, "neu", CBAusNeu);
  make_push_button(row3, "aender", CBAusAender);
  make_push_button(row3, "loesch", CBAusLoesch);
  make_push_button(row3, "cancel", CBAusCancel);
  make_push_button(row3, "help", CBAusHelp);
  show_dialog(WAusDialog, CBAusCancel);
}

static void close_aus() {
  free_items();
  close_dialog(WAusDialog);
}

void CBList(Widget, XtPointer, XtPointer call) {
  auto* cbs = static_cast<XmListCallbackStruct*>(call);
  if (!cbs || cbs->item_position < 1) return;
  XtVaSetValues(WLabel, XmNlabelString, cbs->item, nullptr);
  nr = static_cast<unsigned long>(cbs->item_position);
}

// The kind's dialog is open: its information box, true.
static bool kind_busy(const RecordKind& k) {
  if (!*k.shell) return false;
  infobox(k.busy_key);
  return true;
}

void CBAusNeu(Widget, XtPointer, XtPointer) {
  if (const RecordKind* k = record_kind(Objart)) {
    if (!kind_busy(*k)) {
      k->load_defaults();
      k->open(WTop, RecordDialogMode::create);
    }
  } else {
    std::fprintf(stderr, "CBAusNeu art= %d\n", Objart);
  }
  close_aus();
}

void CBAusAender(Widget, XtPointer, XtPointer) {
  if (nr == 0) return;
  if (const RecordKind* k = record_kind(Objart)) {
    if (!kind_busy(*k) && k->load_record(nr)) k->open(WTop, RecordDialogMode::change);
  } else {
    std::fprintf(stderr, "CBAusNeu art= %d\n", Objart);
  }
  close_aus();
}

// Deleting is refused while the kind's own dialog is open (its record could be the one removed
// or be renumbered under it), with the kind's key, and while a dialog that shows numbers of
// the kind is open, with "verweisoffen".
static bool delete_refused(const RecordKind& k) {
  if (kind_busy(k)) return true;
  const Widget* object_dialog = modeller_dialogs().WObjDialog;
  const bool held = ((k.holders & kCoverDialog) && WCoverDialog) ||
                    ((k.holders & kBackgroundDialog) && WBackgDialog) ||
                    ((k.holders & kObjectDialog) && object_dialog && *object_dialog);
  if (held) infobox("verweisoffen");
  return held;
}

// Removes a record (a removal_of function), unless deleting is refused by now.
static void remove_now(const RecordKind& k, const std::function<bool()>& removal) {
  if (!removal || delete_refused(k)) return;
  if (removal()) gespeichert = 0;
}

// The question before deleting a record that something uses. It keeps its own copy of what to
// remove (by handle, see removal_of), so that two open questions never share one.
struct RecordDeleteQuestion {
  const RecordKind* kind;
  std::function<bool()> removal;
};

static void record_question_destroyed(Widget, XtPointer data, XtPointer) {
  delete static_cast<RecordDeleteQuestion*>(data);
}

static void CBVerweisLoeschen(Widget, XtPointer data, XtPointer) {
  const auto* q = static_cast<RecordDeleteQuestion*>(data);
  if (q) remove_now(*q->kind, q->removal);
  redraw(1);
}

// Asks whether record n, which uses references name, is to be deleted all the same
// ("verweisfrage": its texts come from the resources, the count fills in their "%d").
static void ask_before_delete(const RecordKind& k, unsigned long n, std::size_t uses) {
  Widget box = make_question_box(WTop, "verweisfrage");
  set_message_text(box, fill_in(message_text(box), uses));
  XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_HELP_BUTTON));
  auto* q = new RecordDeleteQuestion{&k, k.removal(n)};
  XtAddCallback(box, XmNokCallback, CBVerweisLoeschen, q);
  XtAddCallback(box, XmNdestroyCallback, record_question_destroyed, q);
  XtManageChild(box);
}

void CBAusLoesch(Widget, XtPointer, XtPointer) {
  const RecordKind* k = record_kind(Objart);
  if (!k) {
    std::fprintf(stderr, "CBAusLöschen art= %d\n", Objart);
  } else if (nr != 0 && !delete_refused(*k)) {
    // A record that something uses is deleted only when the user says so; the references to
    // it then name none, those to later records follow their renumbering (entf_...).
    const std::size_t uses = k->uses(nr);
    if (uses > 0)
      ask_before_delete(*k, nr, uses);
    else
      remove_now(*k, k->removal(nr));
  }
  redraw(1);
  close_aus();
}

void CBAusCancel(Widget, XtPointer, XtPointer) { close_aus(); }

void CBAusHelp(Widget, XtPointer, XtPointer) { show_dialog_help(helpausdialog); }

void register_selection_dialog(ModellerDialogs& d) {
  d.ausdialog = ausdialog;
  d.WAusDialog = &WAusDialog;
}
