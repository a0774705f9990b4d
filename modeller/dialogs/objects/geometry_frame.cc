// The geometry dialog family's frame: the dispatch table, the cover choice list, the shared widgets, field reading and closing.
#include "modeller/dialogs/objects/geometry_frame.h"

#include <Xm/List.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "kit/boxes.h"
#include "modeller/scene/expr.h"
#include "modeller/scene/grobjekt.h"
#include "modeller/scene/records.h"
#include "modeller/scene/scene.h"
#include "modeller/scene/current_scene.h"
#include "modeller/view/picking.h"
#include "modeller/view/view.h"
#include "modeller/ui/ui.h"

namespace {

// Cover items the list shows at a time.
constexpr int kCoverVisibleItems = 4;

std::map<int, GeometryDialogBuilder>& builders() {
  static std::map<int, GeometryDialogBuilder> table;
  return table;
}

XmString make_string(const std::string& text) {
  return XmStringCreateLocalized(const_cast<char*>(text.c_str()));
}

}  // namespace

void register_geometry_dialog(int type, GeometryDialogBuilder builder) {
  if (builder)
    builders()[type] = builder;
  else
    builders().erase(type);
}

GeometryDialogBuilder geometry_dialog_of(int type) {
  auto it = builders().find(type);
  return it == builders().end() ? nullptr : it->second;
}

bool open_geometry_dialog(int type, Widget parent, grobjekt* obj, unsigned long anknr,
                          ObjectDialogMode art) {
  GeometryDialogBuilder b = geometry_dialog_of(type);
  if (!b) return false;
  b(parent, obj, anknr, art);
  return true;
}

Widget WObjDialog = nullptr;

// The attribute dialog's values for the new object the open dialogs are making.
static ObjAttributes new_object_attributes;

void hold_new_object_attributes(const ObjAttributes& a) { new_object_attributes = a; }

ObjAttributes obj_attributes() { return new_object_attributes; }

// The parent of the new object the open dialogs are making (empty: none).
static Handle<grobjekt> new_object_parent;

// The object the open object dialog shows yellow (empty: none).
static Handle<grobjekt> highlighted_object;

void hold_highlighted_object(grobjekt* g) { highlighted_object = handle_of(g); }

void end_object_dialog() {
  WObjDialog = nullptr;
  if (grobjekt* g = aktuelle_szene.find(highlighted_object)) un_echo(g, g->schnitt == 'N');
  highlighted_object = {};
}

void hold_new_object_parent(unsigned long anknr) {
  new_object_parent = anknr ? handle_of(oliste.readobjp(anknr)) : Handle<grobjekt>{};
}

unsigned long ank_grobjekt_objdialog(int type, unsigned long anknr, unsigned long cover) {
  gespeichert = 0;  // a new object changes the scene
  const ObjAttributes a = obj_attributes();
  unsigned long parent = 0;
  if (anknr != 0)
    if (const grobjekt* p = aktuelle_szene.find(new_object_parent)) parent = p->nr;
  return ank_grobjekt(type, parent, a.red, a.green, a.blue, a.Eng, a.Mat, a.Spg, a.Dur, a.Dif,
                      a.Spc, a.Hig, a.Vel, a.schnitt, cover, vector(0, 0, 0), vector(0, 0, 0));
}

void delete_cover_items(GeometryCoverHead& head) {
  for (XmString s : head.items) XmStringFree(s);
  head.items.clear();
  head.itemcount = 0;
}

void create_cover_items(GeometryCoverHead& head) {
  delete_cover_items(head);
  char text[64];
  std::snprintf(text, sizeof text, "%d: %s", 0, "keine");
  head.items.push_back(make_string(text));
  // Walk the list by its links: the cover list's cursor belongs to the
  // selection dialog.
  for (const cover* c = coveranf; c; c = c->next) {
    std::snprintf(text, sizeof text, "%lu: Cover", c->nr);
    head.items.push_back(make_string(text));
  }
  head.itemcount = static_cast<int>(head.items.size());
}

GeometryDialogWidgets geometry_dialog_begin(Widget parent, const GeometryDialogNames& n) {
  GeometryDialogWidgets w;
  // The window manager's close is routed to the dialog's "cancel" (see
  // geometry_dialog_finish): a hidden dialog whose handles stayed set would
  // lock every later object dialog out.
  w.shell = make_dialog_shell(parent, n.shell);
  w.row1 = make_row(w.shell, n.row1, {XmVERTICAL, 0, 0, false, n.width, n.height});
  w.row2 = make_row(make_frame(w.row1, n.frame1), n.row2, {0, 0});
  return w;
}

// The number a cover label shows (its name: the resources hold no text for it).
static std::string cover_number(unsigned long cover) { return std::to_string(cover); }

void geometry_dialog_finish(GeometryDialogWidgets& w, const GeometryDialogNames& n,
                            const GeometryDialogCallbacks& cb, GeometryCoverHead& head) {
  Widget c4 = make_row(make_frame(w.row2, n.coverf), n.c4, {0, 0});
  w.coverlabel = make_label(c4, cover_number(head.cover).c_str());
  w.coverlist = make_scrolled_list(c4, n.cover, head.items, kCoverVisibleItems, cb.cover);
  w.row3 = cb.pick ? make_button_row(w.row1, n.row3, kButtonRowLayout,
                                     {{"ok", cb.ok}, {"pick", CBGetPick}, {"cancel", cb.cancel}, {"help", cb.help}})
                   : make_button_row(w.row1, n.row3, kButtonRowLayout,
                                     {{"ok", cb.ok}, {"cancel", cb.cancel}, {"help", cb.help}});
  route_window_close(w.shell, cb.cancel);
  XtManageChild(w.row1);
  XtManageChild(w.shell);
}

void geometry_cover_chosen(GeometryCoverHead& head, Widget label, XtPointer call_data) {
  auto* cbs = static_cast<XmListCallbackStruct*>(call_data);
  if (!cbs || cbs->item_position < 1) return;
  head.cover = static_cast<unsigned long>(cbs->item_position - 1);
  std::snprintf(head.covertext, sizeof head.covertext, "%lu", head.cover);
  if (label) {
    XmString s = make_string(head.covertext);
    XtVaSetValues(label, XmNlabelString, s, nullptr);
    XmStringFree(s);
  }
}

void geometry_dialog_hand_on(Widget* shell, GeometryCoverHead& head) {
  delete_cover_items(head);
  hide_dialog(*shell);
  *shell = nullptr;
}

void geometry_dialog_close(Widget* shell, GeometryCoverHead& head) {
  geometry_dialog_hand_on(shell, head);
  end_object_dialog();
}

void geometry_dialog_help(const char* text) { show_help_text(WTop, text); }

// A field whose expression the parser reported faulty is refused (one box: the
// parser's message first, then the field's), never taken with the parser's
// stand-in value.
int read_vector_field(Widget text, vector* out, const char* message) {
  vector v = *out;
  const int r = expr_vector_field(&v, field_text(text).c_str(), message);
  if (r != 0) *out = v;
  return r;
}

bool read_number_field(Widget text, float* out, int n, const char* message) {
  const std::string s = field_text(text);
  std::vector<float> values(n);
  size_t pos = 0;
  for (int i = 0; i < n; ++i) {
    if (i) {
      pos = s.find(';', pos);
      if (pos == std::string::npos) {
        errorbox(message);
        return false;
      }
      ++pos;
    }
    float v = 0;
    if (!read_number(s.c_str() + pos, &v) || !std::isfinite(v)) {
      errorbox(message);
      return false;
    }
    values[i] = v;
  }
  for (int i = 0; i < n; ++i) out[i] = values[i];
  return true;
}

bool read_corner_fields(Widget const* fields, vector* p, const char* const* messages, int n) {
  for (int i = 0; i < n; ++i) {
    const int r = read_vector_field(fields[i], &p[i], messages[i]);
    if (r == 0) return false;
    if (r == 2 && i > 0) p[i] += p[i - 1];
  }
  return true;
}

// ---------------------------------------------------------------------------
// The type-driven frame: one set of callbacks for every geometry dialog, each
// finding its dialog's state from the widget it was called on.

GeometryDialogState* geometry_dialog_state(Widget w) {
  return dialog_state<GeometryDialogState>(w);
}

void geometry_dialog_end(GeometryDialogState& s) {
  const GeometryDialogType& t = *s.type;
  Widget shell = *t.shell;
  std::unique_ptr<GeometryDialogState> owned = take_dialog_state<GeometryDialogState>(shell);
  geometry_dialog_close(t.shell, *t.head);
}

static void geometry_ok(Widget w, XtPointer, XtPointer) {
  GeometryDialogState* s = geometry_dialog_state(w);
  if (!s) return;
  const GeometryDialogType& t = *s->type;
  if (!t.read(*s)) return;
  if (s->Art == ObjectDialogMode::create)
    t.append(ank_grobjekt_objdialog(t.type, s->anknr, t.head->cover));
  else if (grobjekt* g = aktuelle_szene.find(s->grobj))
    t.change(g);
  else
    errorbox(kObjectGone);
  if (t.finish)
    t.finish(*s);
  else
    geometry_dialog_end(*s);
}

static void geometry_cancel(Widget w, XtPointer, XtPointer) {
  if (GeometryDialogState* s = geometry_dialog_state(w)) geometry_dialog_end(*s);
}

static void geometry_help(Widget w, XtPointer, XtPointer) {
  if (GeometryDialogState* s = geometry_dialog_state(w)) geometry_dialog_help(s->type->help);
}

static void geometry_cover(Widget w, XtPointer, XtPointer call) {
  if (GeometryDialogState* s = geometry_dialog_state(w))
    geometry_cover_chosen(*s->type->head, s->CoverLabel, call);
}

void open_geometry_dialog_of(const GeometryDialogType& t, Widget parent, grobjekt* obj,
                             unsigned long anknr, ObjectDialogMode art) {
  auto s = std::make_unique<GeometryDialogState>();
  s->type = &t;
  s->Art = art;
  s->grobj = handle_of(obj);
  s->anknr = anknr;
  t.load(art == ObjectDialogMode::change ? obj : nullptr);
  create_cover_items(*t.head);
  GeometryDialogWidgets w = geometry_dialog_begin(parent, t.names);
  *t.shell = w.shell;
  GeometryDialogState* state = attach_dialog_state(w.row1, std::move(s));
  t.build(*state, w.row2);
  geometry_dialog_finish(w, t.names, {geometry_ok, geometry_cancel, geometry_help, geometry_cover},
                         *t.head);
  state->CoverLabel = w.coverlabel;
}
