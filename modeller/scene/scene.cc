// The current scene and its names, the view observer and error sink, and the scene swap.
#include "modeller/scene/scene.h"

#include <cstdio>
#include <utility>

// Holds the one current scene with its view observer and error sink, and replaces the scene's
// contents on request. The global names below are references into this object and oliste points at
// its chain, so install_scene swaps members and never the object itself. Its order matters: the
// view releases the old structures, the contents change places, the old ones are freed, then the
// view builds anew.
Scene aktuelle_szene;
liste oliste(&aktuelle_szene.objects, true);

lichtquelle*& lichtanf = aktuelle_szene.records.licht.anf;
lichtquelle*& lichtx = aktuelle_szene.records.licht.x;
strahler*& strahleranf = aktuelle_szene.records.strahl.anf;
strahler*& strahlerx = aktuelle_szene.records.strahl.x;
lichtpoly*& lichtpolyanf = aktuelle_szene.records.lpoly.anf;
lichtpoly*& lichtpolyx = aktuelle_szene.records.lpoly.x;
texturen*& textanf = aktuelle_szene.records.text.anf;
texturen*& textx = aktuelle_szene.records.text.x;
text3d*& text3danf = aktuelle_szene.records.text3.anf;
text3d*& text3dx = aktuelle_szene.records.text3.x;
muster*& mustanf = aktuelle_szene.records.must.anf;
muster*& mustx = aktuelle_szene.records.must.x;
wave*& waveanf = aktuelle_szene.records.wav.anf;
wave*& wavex = aktuelle_szene.records.wav.x;
cover*& coveranf = aktuelle_szene.records.cov.anf;
cover*& coverx = aktuelle_szene.records.cov.x;
kameral*& kameraliste = aktuelle_szene.records.kamera.anf;
kameral*& kameralistex = aktuelle_szene.records.kamera.x;
kameradialogs_rec& kameradialogs = aktuelle_szene.kamera;
AmbDialogRec& AmbDialog = aktuelle_szene.amb;
BackgDialogRec& BackgDialog = aktuelle_szene.backg;

namespace {
SceneView* g_view = nullptr;
ErrorSink* g_sink = nullptr;
}  // namespace

Scene::~Scene() { clear(); }

void Scene::clear() {
  // This temporary handle tells no observer, so structures the view still holds must be released
  // beforehand.
  liste(&objects).destroy();
  records.clear();
}

// Settings do not count: a scene with only an ambient colour is empty, and install_scene then
// skips the transform reset.
bool Scene::empty() const { return !objects.grobjektanf && records.empty(); }

void set_scene_view(SceneView* view) { g_view = view; }
SceneView* scene_view() { return g_view; }

void set_error_sink(ErrorSink* sink) { g_sink = sink; }

void report_error(const std::string& text) {
  if (g_sink) {
    g_sink->error(text);
    return;
  }
  std::fprintf(stderr, "Fehler: %s\n", text.c_str());
}

void install_scene(Scene&& s) {
  Scene& cur = aktuelle_szene;
  if (!cur.empty()) {
    if (g_view)
      for (grobjekt* g = cur.objects.grobjektend; g; g = g->previous)
        g_view->structure_released(*g);  // attached objects first, all still alive
    Transformstruct_init(1.0f, {}, {}, {});
    DrawareaData_init(1.0f, {}, {}, {}, DrawareaData.axis, DrawareaData.step,
                      DrawareaData.nebel);
  }
  std::swap(cur.objects, s.objects);
  std::swap(cur.records, s.records);
  // The camera list has been swapped in any case; without the flag only the previous mass and
  // count stay.
  if (s.has_kamera) cur.kamera = s.kamera;
  if (s.has_ambient) cur.amb = s.amb;
  if (s.has_backgrnd) cur.backg = s.backg;
  if (s.has_nebel) DrawareaData.nebel = s.nebel;
  // The camera cursor is not reset with these: it came over with its list, and ank_kamera appends
  // behind it.
  cur.records.licht.x = nullptr;
  cur.records.strahl.x = nullptr;
  cur.records.lpoly.x = nullptr;
  cur.records.text.x = nullptr;
  cur.records.text3.x = nullptr;
  cur.records.must.x = nullptr;
  cur.records.wav.x = nullptr;
  cur.records.cov.x = nullptr;
  cur.objects.grobjektx = cur.objects.grobjektend;
  s.clear();  // the old scene's objects and records (no structures any more)
  if (g_view) {
    g_view->create_structure();
    // List order brings a parent before its attached objects, so its structure exists when they
    // are hung in.
    for (grobjekt* g = cur.objects.grobjektanf; g; g = g->next) {
      g_view->structure_assigned(*g);
      g_view->create_object(*g);
    }
    g_view->rebuild_light_markers();
    g_view->create_kamera();
    g_view->redraw(true);
  }
}
