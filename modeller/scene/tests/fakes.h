// Recording fakes of the scene core's seams and the fixture that gives each test a fresh scene.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modeller/scene/scene.h"

// Records every call of the view observer as a short text ("assigned 3", "redraw 1", ...).
class RecordingView : public SceneView {
 public:
  std::vector<std::string> calls;
  unsigned long next_id = 1000;
  void structure_assigned(grobjekt& g) override {
    g.structure = next_id++;
    calls.push_back("assigned " + std::to_string(g.nr));
  }
  void structure_released(grobjekt& g) override {
    calls.push_back("released " + std::to_string(g.nr));
  }
  void renumbered(grobjekt& g, unsigned long old_nr) override {
    calls.push_back("renumbered " + std::to_string(old_nr) + "->" + std::to_string(g.nr));
  }
  void create_structure() override { calls.push_back("create_structure"); }
  void create_object(grobjekt& g) override { calls.push_back("create " + std::to_string(g.nr)); }
  void rebuild_light_markers() override { calls.push_back("light_markers"); }
  void create_kamera() override { calls.push_back("create_kamera"); }
  void redraw(bool clear) override { calls.push_back(clear ? "redraw 1" : "redraw 0"); }
};

// Records the texts given to the error sink.
class RecordingSink : public ErrorSink {
 public:
  std::vector<std::string> texts;
  void error(const std::string& text) override { texts.push_back(text); }
};

// Every test starts from the start-up state: empty current scene, default records, a recording
// sink and no view.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_scene(); }
  void TearDown() override {
    set_scene_view(nullptr);
    set_error_sink(nullptr);
    aktuelle_szene.clear();
  }
  void reset_scene() {
    set_scene_view(nullptr);
    aktuelle_szene.clear();
    aktuelle_szene.amb = AmbDialogRec{};
    aktuelle_szene.backg = BackgDialogRec{};
    aktuelle_szene.kamera = kameradialogs_rec{};
    DrawareaData = DrawareaDataRec{};
    Transformstruct = TransformstructRec{};
    set_error_sink(&sink);
  }
  RecordingSink sink;
};

// A fresh directory under the system's temporary directory, removed with its contents.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // Names of the entries (without . and ..), sorted.
  std::vector<std::string> entries() const;

 private:
  std::string path_;
};

std::string read_file(const std::string& name);
void write_file(const std::string& name, const std::string& text);

// Switches the process to a German locale (de_DE.UTF-8, built with localedef into a temporary
// LOCPATH when the system has none). Returns false when no such locale can be had.
bool use_german_locale();
// Back to the C locale.
void use_c_locale();
