// The callbacks of the menu bar and the quick bar: file commands, editing modes, object, light, option and help menus.
#include <Xm/FileSB.h>
#include <Xm/MessageB.h>
#include <Xm/SelectioB.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "kit/widget_kit.h"
#include "kit/boxes.h"
#include "base/launcher.h"
#include "modeller/scene/scene.h"
#include "modeller/scene/scene_file.h"
#include "modeller/ui/dialog_hooks.h"
#include "modeller/scene/current_scene.h"
#include "modeller/ui/ui.h"
#include "modeller/view/picking.h"
#include "modeller/view/view.h"

const char* const filehelptext =
    "Der FileDialog\n\nMit Tab und Leertaste bewegen Sie sich von einem Element zum anderen.\n"
    "Unter Filter koennen Sie eine UNIX Suchmaske angeben.\n"
    "Wenn Sie dan den Schalter Filter druecken werden nur die Dateien angezeigt die dieser "
    "Maske entsprechen.\nMit Fertig koennen Sie diesen Dialog schlieszen.";

// The modeller's own scene file and the renderer's.
static const char* const kModelFile = "scene.cad";
static const char* const kRendererFile = "scene";

Widget WFileSel = nullptr;  // the last file box created
Widget AWDialog = nullptr;  // the last save question created

static ModellerDialogs registered_dialogs;
void set_modeller_dialogs(const ModellerDialogs& dialogs) { registered_dialogs = dialogs; }
ModellerDialogs& modeller_dialogs() { return registered_dialogs; }

static int id_from(XtPointer p) { return p ? *static_cast<int*>(p) : 0; }

static void unknown_menu_id(int id) { std::fprintf(stderr, "MenuID: %d\n", id); }

// True (and the box "nureinmal" shown) when the dialog behind handle is open.
static bool dialog_open(Widget* handle) { return handle && refuse_if_open(*handle); }

// ---------------------------------------------------------------------------
// Saving, opening and the end of the program.

void (*velmo_exit_function)(int status) = std::exit;

void velmoexit() {
  free_scene();
  if (pDisplay) XtCloseDisplay(pDisplay);
  std::fflush(nullptr);
  velmo_exit_function(0);
  std::abort();  // velmo_exit_function never returns
}

namespace {

// The file that the last open could not read whole (records were dropped): the scene on the
// screen is only part of it, and a save over it would lose the rest for good. Kept by its
// identity and its last change (a new file may get a freed inode number again), so that
// another name for it (a link, a path through another folder) is known too and a file put
// in its place meanwhile, or the file changed since, is not.
struct DamagedFile {
  bool known = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  struct timespec mtime = {};
  bool is(const struct stat& st) const {
    return known && st.st_dev == dev && st.st_ino == ino && st.st_size == size &&
           st.st_mtim.tv_sec == mtime.tv_sec && st.st_mtim.tv_nsec == mtime.tv_nsec;
  }
};
DamagedFile damaged_file;

void remember_damaged(const std::string& name) {
  struct stat st = {};
  damaged_file.known = ::stat(name.c_str(), &st) == 0;
  damaged_file.dev = st.st_dev;
  damaged_file.ino = st.st_ino;
  damaged_file.size = st.st_size;
  damaged_file.mtime = st.st_mtim;
}

bool is_damaged_file(const std::string& name) {
  struct stat st;
  return ::stat(name.c_str(), &st) == 0 && damaged_file.is(st);
}

// name in quotes, as the questions show it.
std::string in_quotes(const std::string& name) {
  std::string out(1, '"');
  out += quoted_file_name(name);
  out += '"';
  return out;
}

// The line a question adds about the file it would write.
std::string damaged_line(const std::string& name) {
  return in_quotes(name) + " konnte beim Öffnen nicht ganz gelesen werden.";
}

// A save of the current scene that a command asked for, and what follows it.
struct SaveRequest {
  std::string name;
  unsigned char ray = 0, star = 0;
  bool names_model = false;          // the name becomes the model file name (modeller form)
  const char* failure = "Konnte nicht speichern!";
  bool failure_marks_changed = false;  // a failure sets the saved flag to 0 (save as)
  std::function<void()> then;        // runs after the save succeeded
};

void request_save(const SaveRequest& r);
void file_box(const char* name, XtCallbackProc ok, SaveRequest* request = nullptr);

// Writes the scene as r says, without asking.
void perform_save(const SaveRequest& r) {
  datei_name = r.name;
  if (r.names_model) model_file_name = r.name;
  if (save_data(r.name.c_str(), r.ray, r.star) == 0) {
    if (r.failure_marks_changed) gespeichert = 0;
    errorbox(r.failure);
    return;
  }
  // A save replaces the file by a new one: a damaged file saved over is known no more.
  gespeichert = 1;
  if (r.then) r.then();
}

void save_request_destroyed(Widget, XtPointer data, XtPointer) { delete static_cast<SaveRequest*>(data); }

// Keeps a copy of r with box until the box goes.
SaveRequest* attach_request(Widget box, const SaveRequest& r) {
  auto* copy = new SaveRequest(r);
  XtAddCallback(box, XmNdestroyCallback, save_request_destroyed, copy);
  return copy;
}

void hide_question(Widget box) {
  if (box) XtUnmanageChild(box);
}

// "Anderer Name": the save-as box, whose OK saves in the same form and goes on as r would.
void CBDamagedOtherName(Widget box, XtPointer data, XtPointer) {
  hide_question(box);
  if (auto* r = static_cast<SaveRequest*>(data)) file_box("filesaveas", CBsaveSelect, new SaveRequest(*r));
}

// "Überschreiben": the user wants the damaged file replaced after all.
void CBDamagedOverwrite(Widget box, XtPointer data, XtPointer) {
  hide_question(box);
  if (auto* r = static_cast<SaveRequest*>(data)) perform_save(*r);
}

void CBDamagedKeep(Widget box, XtPointer, XtPointer) { hide_question(box); }

// Saves as r says; a save that would replace the file the last open could not read whole
// asks first, offering another name.
void request_save(const SaveRequest& r) {
  if (!is_damaged_file(r.name)) {
    perform_save(r);
    return;
  }
  const std::string text = damaged_line(r.name) +
                           "\nSpeichern würde sie mit der unvollständigen Szene überschreiben."
                           "\nUnter einem anderen Namen speichern?";
  Widget box = make_labelled_question("ueberschreibenfrage", text.c_str(), "Anderer Name",
                                      "Überschreiben", "Abbrechen");
  SaveRequest* q = attach_request(box, r);
  XtAddCallback(box, XmNokCallback, CBDamagedOtherName, q);
  XtAddCallback(box, XmNcancelCallback, CBDamagedOverwrite, q);
  XtAddCallback(box, XmNhelpCallback, CBDamagedKeep, q);
  XtManageChild(box);
}

// The save of the modeller form under the model file name, as the end of the program and
// the question before an open make it; then follows on success.
SaveRequest model_save(std::function<void()> then) {
  SaveRequest r;
  r.name = model_file_name;
  r.names_model = true;
  r.failure = "Konnte Daten nicht sichern!";
  r.then = std::move(then);
  return r;
}

// The file box's selection as plain text; false when there is none.
bool selected_file(XtPointer call, std::string* out) {
  auto* cbs = static_cast<XmFileSelectionBoxCallbackStruct*>(call);
  if (!cbs || !cbs->value) return false;
  char* text = static_cast<char*>(
      XmStringUnparse(cbs->value, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
  if (!text) return false;
  *out = text;
  XtFree(text);
  return !out->empty();
}

// The two ways a scene file replaces the scene: the file box's "Öffnen" and the
// quick load, each with its own message when the file cannot be opened.
enum class OpenKind { file_box, quick_load };

// Opens name. Only an open that read the file makes name the current and the model file
// name: after a failed one a later save or close still writes where the scene came from.
// What the button bar, open dialogs and questions hold of the old scene they hold by
// handle, which the new scene does not know: they find it gone. An open that fails leaves
// the saved flag as it was; one that read the file (whole or not) marks the scene saved, as
// it is what the file holds. Each failure is told once: a refusal by the reader's own
// message, a file that cannot be opened by the entry's.
void finish_open(const std::string& name, OpenKind kind) {
  const OpenOutcome outcome = open_scene_file(name.c_str());
  if (outcome == OpenOutcome::refused) return;
  if (outcome == OpenOutcome::not_opened) {
    errorbox(kind == OpenKind::file_box ? "Konnte Datei nicht öffnen!" : "Konnte nicht finden!");
    return;
  }
  if (outcome == OpenOutcome::read_damaged)
    remember_damaged(name);
  else
    damaged_file.known = false;
  datei_name = name;
  model_file_name = name;
  if (kind == OpenKind::file_box) redraw(1);
  gespeichert = 1;
}

// What the question before an open remembers: its own copy per box.
struct OpenQuestion {
  std::string name;
  OpenKind kind;
};

void open_question_destroyed(Widget, XtPointer data, XtPointer) { delete static_cast<OpenQuestion*>(data); }

// "Ja": the scene is saved first, as the close handler saves it; only when that
// worked is the file opened.
void CBOpenSaveFirst(Widget box, XtPointer data, XtPointer) {
  auto* q = static_cast<OpenQuestion*>(data);
  hide_question(box);
  if (!q) return;
  request_save(model_save([name = q->name, kind = q->kind] { finish_open(name, kind); }));
}

// "Nein": the changes are given up.
void CBOpenDiscard(Widget box, XtPointer data, XtPointer) {
  auto* q = static_cast<OpenQuestion*>(data);
  hide_question(box);
  if (q) finish_open(q->name, q->kind);
}

// "Abbrechen": the scene stays as it is.
void CBOpenKeep(Widget box, XtPointer, XtPointer) { hide_question(box); }

// The questions name the file a "yes" writes, and say when the last open could not read it
// whole.
std::string save_target_text(const std::string& name) {
  if (is_damaged_file(name)) return damaged_line(name);
  return "Gespeichert wird in " + in_quotes(name) + ".";
}

// Opens name, but first asks whether a scene changed since its last save or open
// is to be saved ("Ja"), given up ("Nein") or kept instead ("Abbrechen").
void open_asking(const std::string& name, OpenKind kind) {
  if (gespeichert) {
    finish_open(name, kind);
    return;
  }
  const std::string text =
      "Die Szene wurde geändert.\nSoll sie vor dem Öffnen gespeichert werden?\n" + save_target_text(model_file_name);
  Widget box = make_labelled_question("oeffnenfrage", text.c_str(), "Ja", "Nein", "Abbrechen");
  auto* q = new OpenQuestion{name, kind};
  XtAddCallback(box, XmNokCallback, CBOpenSaveFirst, q);
  XtAddCallback(box, XmNcancelCallback, CBOpenDiscard, q);
  XtAddCallback(box, XmNhelpCallback, CBOpenKeep, q);
  XtAddCallback(box, XmNdestroyCallback, open_question_destroyed, q);
  XtManageChild(box);
}

// A file selection box for "*.cad" files under WTop; request (owned by the box from now on)
// is the save its OK makes, for the save-as box.
void file_box(const char* name, XtCallbackProc ok, SaveRequest* request) {
  Widget box = make_file_selection_box(WTop, name, "*.cad");
  WFileSel = box;
  if (request) XtAddCallback(box, XmNdestroyCallback, save_request_destroyed, request);
  XtAddCallback(box, XmNokCallback, ok, request);
  XtAddCallback(box, XmNcancelCallback, CBsaveCancelSelect, nullptr);
  XtAddCallback(box, XmNhelpCallback, CBFileHelpSelect, nullptr);
  XtManageChild(box);
}

// The save "save as" makes under the name chosen in its box.
SaveRequest save_as_request() {
  SaveRequest r;
  r.names_model = true;
  r.failure = "Konnte Daten nicht sichern!";
  r.failure_marks_changed = true;
  return r;
}

// The save of a menu entry or quick button under a fixed name: saved flag on success,
// "Konnte nicht speichern!" on failure.
void menu_save(const char* name, unsigned char ray, unsigned char star) {
  SaveRequest r;
  r.name = name;
  r.ray = ray;
  r.star = star;
  r.names_model = ray == 0;
  request_save(r);
}

// The question before the end of a changed scene. Its message and labels come from the
// resources; the line naming the file is added to the message.
void save_question() {
  Widget box = make_question_box(WTop, "savefrage", "Abbruch");
  XmString from_resources = nullptr;
  XtVaGetValues(box, XmNmessageString, &from_resources, nullptr);
  XmString line = XmStringGenerate(const_cast<char*>(save_target_text(model_file_name).c_str()), nullptr,
                                   XmCHARSET_TEXT, nullptr);
  XmString message = line;
  if (from_resources) {
    XmString separated = XmStringConcatAndFree(from_resources, XmStringSeparatorCreate());
    message = XmStringConcatAndFree(separated, line);
  }
  XtVaSetValues(box, XmNmessageString, message, nullptr);
  XmStringFree(message);
  AWDialog = box;
  XtAddCallback(box, XmNokCallback, CBsavemb, box);
  XtAddCallback(box, XmNcancelCallback, CBnosavemb, box);
  XtAddCallback(box, XmNhelpCallback, CBhelpsavemb, box);
  XtManageChild(box);
}

}  // namespace

void forget_damaged_file() { damaged_file.known = false; }

void save_and_exit() { request_save(model_save(velmoexit)); }

void CBsavemb(Widget, XtPointer, XtPointer) { save_and_exit(); }
void CBnosavemb(Widget, XtPointer, XtPointer) { velmoexit(); }
void CBhelpsavemb(Widget, XtPointer box, XtPointer) {
  if (box) XtUnmanageChild(static_cast<Widget>(box));
}

void CBWindowClose(Widget, XtPointer, XtPointer) {
  if (gespeichert) velmoexit();
  save_and_exit();
}

void CBopenSelect(Widget box, XtPointer, XtPointer call) {
  std::string name;
  XtUnmanageChild(box);
  if (!selected_file(call, &name))
    errorbox("Filebox: kein File selektiert!\n");
  else
    open_asking(name, OpenKind::file_box);
}

void CBsaveSelect(Widget box, XtPointer request, XtPointer call) {
  std::string name;
  XtUnmanageChild(box);
  if (!selected_file(call, &name)) {
    errorbox("Filebox: kein File selektiert!\n");
    return;
  }
  SaveRequest r = request ? *static_cast<SaveRequest*>(request) : save_as_request();
  r.name = name;
  request_save(r);
}

void CBsaveCancelSelect(Widget box, XtPointer, XtPointer) { XtUnmanageChild(box); }

void CBFileHelpSelect(Widget, XtPointer, XtPointer) {
  show_help_text(WTop, filehelptext, "nureinmal");
}

void CBFile(Widget, XtPointer client, XtPointer) {
  const int id = id_from(client);
  switch (id) {
    case 11: file_box("fileopen", CBopenSelect); break;
    case 12: menu_save(kModelFile, 0, 0); break;
    case 13: file_box("filesaveas", CBsaveSelect); break;
    case 14: menu_save(kRendererFile, 1, 0); break;
    case 15: menu_save(kRendererFile, 1, 1); break;
    case 16: starteditor(datei_name.c_str()); break;
    case 17:
      if (gespeichert) velmoexit();
      save_question();
      break;
    default: unknown_menu_id(id);
  }
}

// ---------------------------------------------------------------------------
// Editing modes and the object commands.

void CBEdit(Widget, XtPointer client, XtPointer) {
  const int id = id_from(client);
  switch (id) {
    case 20: operation = 1; show_mode_text("Neu"); break;
    case 21: operation = 2; show_mode_text("Loeschen, zu loeschendes Objekt picken..."); break;
    case 22: operation = 3; show_mode_text("aendern, jedes Objekt picken..."); break;
    case 23: operation = 4; show_mode_text("Transformation, jedes Objekt picken..."); break;
    case 24: operation = 5; show_mode_text("Anhaengen, Objekt zum anhaengen picken.."); break;
    case 25: {
      operation = 6;
      show_mode_text("aendern der Welt-Einstellungen...");
      // Editing the world changes the scene like every other edit.
      gespeichert = 0;
      ModellerDialogs& d = modeller_dialogs();
      if (!dialog_open(d.WObjAenderDialog) && d.objaenderdialog)
        d.objaenderdialog(WTop, nullptr, nullptr);
      break;
    }
    default:
      operation = 0;
      show_mode_text("Nichts");
      unknown_menu_id(id);
  }
}

// What the delete question remembers: its own copy, so that two open questions
// never share one record. The object is kept by handle: "Ja" deletes it only
// while it is still in the scene (not after a delete or an open took it,
// whatever was made at its address since), and a renumbering does not lose it.
struct DeleteQuestion {
  Handle<grobjekt> object;
};

static void delete_question_destroyed(Widget, XtPointer data, XtPointer) {
  delete static_cast<DeleteQuestion*>(data);
}

static void CBloeschenJa(Widget, XtPointer data, XtPointer) {
  auto* q = static_cast<DeleteQuestion*>(data);
  grobjekt* g = q ? aktuelle_szene.find(q->object) : nullptr;
  if (!g) return;
  loesche_ank(g->nr);
  redraw(1);
}

static void CBloeschenNein(Widget, XtPointer, XtPointer) {}

// However the question closes ("Nein", the window manager's close, "Ja" that found the object
// gone), the object it asked about gets its display colour back; after a delete it is gone.
static void delete_question_closed(Widget, XtPointer data, XtPointer) {
  auto* q = static_cast<DeleteQuestion*>(data);
  if (grobjekt* g = q ? aktuelle_szene.find(q->object) : nullptr) un_echo(g, g->schnitt == 'N');
}

// Asks "Wirklich loeschen?" for the picked object g.
static void loesch_dialog(grobjekt* g) {
  Widget box = make_labelled_question("question", "Wirklich loeschen?", "Ja", "Nein");
  XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_HELP_BUTTON));
  auto* q = new DeleteQuestion{handle_of(g)};
  XtAddCallback(box, XmNokCallback, CBloeschenJa, q);
  XtAddCallback(box, XmNcancelCallback, CBloeschenNein, q);
  XtAddCallback(box, XmNunmapCallback, delete_question_closed, q);
  XtAddCallback(box, XmNdestroyCallback, delete_question_destroyed, q);
  XtManageChild(box);
}

void loesche_ank(unsigned long nr) {
  grobjekt* g = oliste.readobjp(nr);
  if (!g) return;
  while (g->parent) g = g->parent;
  // Deleting an object takes its structure out of the root (the view's side
  // of the object list), so the whole tree disappears from the picture.
  oliste.deleteank(g);
  oliste.deleteobj(g);
}

// Opens the attribute dialog for a new object of type t attached to the object
// the pick path ends in.
static void obj_anhaengen(const std::optional<PickPath>& path, int t) {
  if (!path || path->empty()) return;
  const unsigned long parent = static_cast<unsigned long>(path->back().pick_id);
  ModellerDialogs& d = modeller_dialogs();
  if (!dialog_open(d.WObjDialog) && d.objdialog) d.objdialog(WTop, nullptr, parent, t, 1);
}

// The object command of the object menu and the object quick buttons for type t.
static void object_command(int t, bool quick) {
  un_echo_all();
  ModellerDialogs& d = modeller_dialogs();
  grobjekt* g = nullptr;
  switch (operation) {
    case 1:
      // The record is reloaded only when the dialog really opens: while an
      // object dialog is open its record holds the colour and surface values
      // the user chose, which the geometry step's OK still reads.
      if (dialog_open(d.WObjDialog)) break;
      if (quick && d.ObjDialog_init)
        d.ObjDialog_init(1, 1, 1, 0, 1, 0, 0, 1, 1, 100, 1, 'N');
      if (d.objdialog) d.objdialog(WTop, nullptr, 0, t, 1);
      break;
    case 2:
      if (pick(&g, t) && g) loesch_dialog(g);
      break;
    case 3:
      if (pick(&g, t) && g && !dialog_open(d.WObjDialog) && d.objdialog)
        d.objdialog(WTop, g, 0, t, 3);
      break;
    case 4: {
      std::optional<PickPath> path = pick(&g, t);
      if (path && g && !dialog_open(d.WObjAenderDialog) && d.objaenderdialog)
        d.objaenderdialog(WTop, &*path, g);
      break;
    }
    case 5: obj_anhaengen(pick(&g, 0), t); break;
    default: break;
  }
}

// Type codes of the object menu's entries 30..38 (and the quick buttons 73..81).
static const int kObjectTypes[9] = {1, 19, 12, 9, 11, 10, 17, 25, 22};

void CBObj(Widget, XtPointer client, XtPointer) {
  const int id = id_from(client);
  gespeichert = 0;
  if (id < 30 || id > 38) {
    unknown_menu_id(id);
    return;
  }
  object_command(kObjectTypes[id - 30], false);
}

void CBQButtons(Widget, XtPointer client, XtPointer) {
  const int id = id_from(client);
  // Every quick button marks the scene changed but the quick load: an open changes the
  // scene only by reading a file, after which it counts as saved, and one that fails
  // leaves it as it was.
  if (id != 70) gespeichert = 0;
  switch (id) {
    case 70: open_asking(kModelFile, OpenKind::quick_load); break;
    case 71: menu_save(kModelFile, 0, 0); break;
    case 72: start_program_or_tell({"Brisel"}, LaunchMode::wait); break;
    default:
      if (id >= 73 && id <= 81)
        object_command(kObjectTypes[id - 73], true);
      else
        std::fprintf(stderr, "QButtonID: %d\n", id);
  }
}

// ---------------------------------------------------------------------------
// Light and surface, option and help menus.

void CBLicht(Widget, XtPointer client, XtPointer) {
  const int id = id_from(client);
  gespeichert = 0;
  ModellerDialogs& d = modeller_dialogs();
  switch (id) {
    case 50:
      if (!have_texture_or_pattern()) {
        errorbox("Cover ohne Textur oder Muster?");
        break;
      }
      [[fallthrough]];
    case 40: case 42: case 43: case 46: case 47: case 48: case 49:
      if (!dialog_open(d.WAusDialog) && d.ausdialog) d.ausdialog(WTop, id);
      break;
    case 41:
      if (!dialog_open(d.WAmbDialog) && d.ambdialog) d.ambdialog(WTop);
      break;
    case 44:
      if (!dialog_open(d.WBackgDialog) && d.backgdialog) d.backgdialog(WTop);
      break;
    case 45:
      if (!refuse_if_open(WNebelDialog)) nebeldialog(WTop);
      break;
    default: unknown_menu_id(id);
  }
}

void CBOption(Widget, XtPointer client, XtPointer) {
  const int id = id_from(client);
  ModellerDialogs& d = modeller_dialogs();
  switch (id) {
    case 60:
      // The camera path is part of the scene: editing it changes the scene.
      gespeichert = 0;
      if (!dialog_open(d.WKameraDialog) && d.kameradialog) d.kameradialog(WTop);
      break;
    case 61:
      if (!dialog_open(d.WAnimationDialog) && d.animationdialog) d.animationdialog(WTop);
      break;
    case 62:
      if (lichton) {
        lichton = 0;
        delete_lichtquellen(1);
      } else {
        lichton = 1;
        create_lichtquellen();
      }
      break;
    case 63:
      if (!refuse_if_open(WSchrittDialog)) schrittdialog(WTop);
      break;
    case 64:
      if (!refuse_if_open(WPatchDialog)) patchdialog(WTop);
      break;
    default: unknown_menu_id(id);
  }
}

// The information box about the 3D view's version; its texts are resources.
static void view_version_box() {
  const char* name = pexinfo.minor_version == 0 ? "pexinfo_50" : "pexinfo_51";
  Widget box = make_information_box(WTop, name);
  XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_HELP_BUTTON));
  XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_CANCEL_BUTTON));
  XtManageChild(box);
}

void CBHelp(Widget, XtPointer client, XtPointer) {
  const int id = id_from(client);
  switch (id) {
    case 90: showhinweis(); break;
    case 91: view_version_box(); break;
    case 92: start_program_or_tell({"Lirrow"}, LaunchMode::background); break;
    case 93: start_program_or_tell({"Quovel"}, LaunchMode::background); break;
    case 94: start_program_or_tell({"Pendru"}, LaunchMode::background); break;
    case 95: start_program_or_tell({"Fenrak"}, LaunchMode::background); break;
    default: unknown_menu_id(id);
  }
}
