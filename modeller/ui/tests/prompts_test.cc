// The value prompts (fog, step width, patch spacing) and shading from the option menu, in-process.
#include "modeller/ui/tests/velmo_fixture.h"

#include <Xm/SelectioB.h>

#include <cmath>

#include "kit/boxes.h"
#include "modeller/scene/scene.h"
#include "modeller/scene/scene_file.h"
#include "modeller/scene/state.h"
#include "modeller/ui/ui.h"
#include "modeller/view/objects.h"
#include "modeller/view/view.h"
#include "platform/view3d/structures.h"
#include "tests/support/widgets.h"
#include "tests/support/xvfb.h"

// Drives the prompts as a user would: a menu entry opens the box, text goes into its field, and a
// button ends it. The results are read from the program's globals, from the box's own widgets or
// from the saved scene file. An open prompt is tracked through a global widget handle, set while
// the box is up and null again after OK or Cancel, so each test has to end its prompt before the
// same entry can open a fresh one. The last test leaves the prompts and counts elements in the
// root structure while shading is switched on and off.
VELMO_UI_TEST_ENVIRONMENT();

using namespace velmo_ui_test;

namespace {

// Takes the handle's address, not its value, because the menu entry fills the global only after
// the call has begun. A failed ASSERT in here leaves just this helper; the calling test runs on.
class PromptTest : public VelmoTest {
 protected:

  // Opens the prompt through its menu entry, types text and presses OK.
  void enter(const char* entry, Widget* handle, const std::string& text) {
    press(entry);
    ASSERT_NE(*handle, nullptr) << entry;
    // Keeps the widget, since OK sets the global handle to null and the last check still needs the
    // box.
    Widget box = *handle;
    ASSERT_TRUE(velmo::test::set_text(XmSelectionBoxGetChild(box, XmDIALOG_TEXT), text));
    ASSERT_TRUE(velmo::test::press_button(XmSelectionBoxGetChild(box, XmDIALOG_OK_BUTTON)));
    pump();
    EXPECT_EQ(*handle, nullptr) << "OK closes the prompt";
    EXPECT_FALSE(velmo::test::is_dialog_managed(box));
  }
};

TEST_F(PromptTest, PromptsShowTheCurrentValueAndTheirLabels) {
  struct Case {
    const char* entry;
    Widget* handle;
    const char* text;
    const char* label;
  } cases[] = {
      {"licht.nebel", &WNebelDialog, "-1.00", "Sichtweite:"},
      {"option.schrittweite", &WSchrittDialog, "0.10", "Schrittweite:"},
      {"option.patchabs", &WPatchDialog, "0.10", "Patchabstand:"},
  };
  for (const Case& c : cases) {
    press(c.entry);
    ASSERT_NE(*c.handle, nullptr) << c.entry;
    EXPECT_EQ(velmo::test::get_text(XmSelectionBoxGetChild(*c.handle, XmDIALOG_TEXT)), c.text);
    EXPECT_EQ(label_of(XmSelectionBoxGetChild(*c.handle, XmDIALOG_SELECTION_LABEL)), c.label);
    EXPECT_EQ(label_of(XmSelectionBoxGetChild(*c.handle, XmDIALOG_CANCEL_BUTTON)), "Abbruch");
    EXPECT_EQ(label_of(XmSelectionBoxGetChild(*c.handle, XmDIALOG_HELP_BUTTON)), "Hilfe");
    // A second opening shows "nureinmal" instead (one box: an open one is raised).
    Widget first = *c.handle;
    // The unchanged handle shows that the second press built no new prompt.
    press(c.entry);
    EXPECT_EQ(*c.handle, first);
    // The loop never closes this box, so the count of one in the second and third pass also shows
    // that the box is used again.
    EXPECT_EQ(open_dialogs("nureinmal").size(), 1u);
    ASSERT_TRUE(velmo::test::press_button(XmSelectionBoxGetChild(first, XmDIALOG_CANCEL_BUTTON)));
    pump();
    EXPECT_EQ(*c.handle, nullptr);
  }
}

// Each prompt shows its value with two decimals; an OK on the text as it was shown keeps the
// value exactly, an OK on another text takes that text.
TEST_F(PromptTest, UntouchedPromptsKeepTheirValueExactly) {
  // 0.123456 is shown as "0.12". Reading that text back on OK would turn the value into 0.12,
  // which is why the comparisons are exact and not EXPECT_FLOAT_EQ.
  struct Case {
    const char* entry;
    Widget* handle;
    float* value;
  } cases[] = {
      {"licht.nebel", &WNebelDialog, &DrawareaData.nebel},
      {"option.schrittweite", &WSchrittDialog, &DrawareaData.step},
      {"option.patchabs", &WPatchDialog, &Patchweite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    *c.value = 0.123456f;
    press(c.entry);
    ASSERT_NE(*c.handle, nullptr);
    Widget box = *c.handle;
    EXPECT_EQ(velmo::test::get_text(XmSelectionBoxGetChild(box, XmDIALOG_TEXT)), "0.12");
    ASSERT_TRUE(velmo::test::press_button(XmSelectionBoxGetChild(box, XmDIALOG_OK_BUTTON)));
    pump();
    EXPECT_EQ(*c.value, 0.123456f);
    // Typing what was shown is no change either; another text is taken as typed.
    enter(c.entry, c.handle, "0.12");
    EXPECT_EQ(*c.value, 0.123456f);
    enter(c.entry, c.handle, "0.13");
    EXPECT_EQ(*c.value, 0.13f);
  }
}

// The cases build on each other: a refused text must leave the value of the case before it. "2.5x"
// sets 2.5, which "abc" and the empty text keep; "  -0.5" sets -0.5, so leading blanks and
// negative steps are accepted. "1e40" is a number but too large for a float, and is refused like
// "nan" and "inf". Reordering the rows changes the expected values.
TEST_F(PromptTest, StepWidthTakesTheLeadingNumber) {
  struct Case {
    const char* text;
    float expected;
  } cases[] = {
      {"0.25", 0.25f}, {"2.5x", 2.5f},  {"abc", 2.5f},  {"", 2.5f},   {"  -0.5", -0.5f},
      {"nan", -0.5f},  {"inf", -0.5f},  {"1e40", -0.5f}, {"3", 3.0f},
  };
  for (const Case& c : cases) {
    enter("option.schrittweite", &WSchrittDialog, c.text);
    EXPECT_FLOAT_EQ(DrawareaData.step, c.expected) << "'" << c.text << "'";
  }
}

// Stricter than the step width: zero and negative numbers are refused too. 0.05 from the first row
// has to survive every bad text until "0.2" replaces it.
TEST_F(PromptTest, PatchSpacingMustBeFiniteAndPositive) {
  struct Case {
    const char* text;
    float expected;
  } cases[] = {
      {"0.05", 0.05f}, {"0", 0.05f}, {"-1", 0.05f}, {"nan", 0.05f},
      {"inf", 0.05f},  {"x", 0.05f}, {"0.2", 0.2f},
  };
  for (const Case& c : cases) {
    enter("option.patchabs", &WPatchDialog, c.text);
    EXPECT_FLOAT_EQ(Patchweite, c.expected) << "'" << c.text << "'";
  }
}

TEST_F(PromptTest, FogIsSavedOnlyWhenPositive) {
  enter("licht.nebel", &WNebelDialog, "12.5");
  EXPECT_FLOAT_EQ(DrawareaData.nebel, 12.5f);
  // An infinite value is refused and 12.5 stays, while the plain -1 further down is accepted and
  // takes the fog out of the file.
  enter("licht.nebel", &WNebelDialog, "-inf");
  EXPECT_FLOAT_EQ(DrawareaData.nebel, 12.5f);
  press("file.save");
  EXPECT_NE(read_file("scene.cad").find("nebel\n12.5000\n"), std::string::npos);
  enter("licht.nebel", &WNebelDialog, "-1");
  press("file.save");
  // The save rewrites the whole file, so the entry written by the first save must be gone.
  EXPECT_EQ(read_file("scene.cad").find("nebel"), std::string::npos);
}

TEST_F(PromptTest, HelpShowsTheTextOnceThenHelpnureinmal) {
  press("option.patchabs");
  ASSERT_NE(WPatchDialog, nullptr);
  // The prompt's Help button is a gadget that the widget driver cannot press;
  // it ends in the box's help callbacks, which are called here directly.
  Widget box = WPatchDialog;
  auto help = [box] {
    XmAnyCallbackStruct cbs{};
    cbs.reason = XmCR_HELP;
    XtCallCallbacks(box, XmNhelpCallback, &cbs);
    pump();
  };
  help();
  ASSERT_NE(WHelpDialog, nullptr);
  Widget text = velmo::test::find_widget(WHelpDialog, "helptext");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(velmo::test::get_text(text), "Kantenlaenge eines Patches fuer die Radiosityrechnung.");
  // Counted beforehand, so that the check holds for the one box the second help call adds,
  // whatever was open already.
  const size_t infos = open_dialogs("helpnureinmal").size();
  help();
  EXPECT_EQ(open_dialogs("helpnureinmal").size(), infos + 1);
  // Help window and prompt are closed through their callbacks, called directly; the prompt would
  // otherwise still be open at the end of the test.
  CBHelpOk(velmo::test::find_widget(WHelpDialog, "ok"), nullptr, nullptr);
  pump();
  CBPatchCancel(nullptr, nullptr, nullptr);
}

TEST(Nebel2String, JoinsSegmentsUpToTheFirstLineEnd) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {{"0.5", "0.5"}, {"1.5\n2.5", "1.5"}, {"", ""}};
  for (const Case& c : cases) {
    // XmCHARSET_TEXT makes Motif parse the newline into a separator component, so "1.5\n2.5"
    // becomes two text segments and only "1.5" may come back. The caller owns the string and frees
    // it.
    XmString s = XmStringGenerate(const_cast<char*>(c.text), nullptr, XmCHARSET_TEXT, nullptr);
    EXPECT_EQ(Nebel2String(s), c.expected);
    XmStringFree(s);
  }
  EXPECT_EQ(Nebel2String(nullptr), "");
}

// Number of shading elements (interior style solid) in the root structure.
int solid_styles() {
  // Elements are numbered from 1, so the loop includes size itself. get_if yields null for an
  // element of another kind, which is then skipped.
  view3d::Structures& st = structure_store();
  int n = 0;
  for (long i = 1; i <= st.size(root_struct); ++i) {
    const auto* s = std::get_if<view3d::InteriorStyle>(st.at(root_struct, i));
    if (s && s->style == view3d::interior::solid) ++n;
  }
  return n;
}

TEST_F(PromptTest, FuellenSwitchesShadingOnAndOff) {
  write_file("scene.cad", std::string(kSceneFixture) +
                              "lampe\n1.0000 2.0000 3.0000\n1.0000 1.0000 1.0000\n1.0000\n");
  ASSERT_EQ(open_data("scene.cad"), 1);
  // Taken after the open, so that the differences below come from shading alone.
  const long before = structure_store().size(root_struct);
  press("option.fuellen");
  EXPECT_EQ(lichton, 1);
  EXPECT_EQ(gespeichert, 1) << "shading is no change of the scene";
  EXPECT_EQ(solid_styles(), 1);
  // Of the five added elements exactly one is the solid interior style.
  EXPECT_EQ(structure_store().size(root_struct), before + 5);
  // The shading elements follow the world transform, ahead of every object.
  const auto* style = std::get_if<view3d::InteriorStyle>(structure_store().at(root_struct, 13));
  EXPECT_NE(style, nullptr);
  press("option.fuellen");
  EXPECT_EQ(lichton, 0);
  EXPECT_EQ(solid_styles(), 0);
  // Switching off has to remove all five elements again, not just the style; leftovers would pile
  // up with each switch.
  EXPECT_EQ(structure_store().size(root_struct), before);
}

}  // namespace
