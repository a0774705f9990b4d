// Driving real Motif widgets from tests: lookup, presses, text, dialogs,
// injected events and screenshots.
#include "tests/support/widgets.h"

#include <X11/IntrinsicP.h>
#include <X11/ShellP.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <Xm/CascadeB.h>
#include <Xm/MenuShell.h>
#include <Xm/CascadeBG.h>
#include <Xm/PushB.h>
#include <Xm/PushBG.h>
#include <Xm/Scale.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>
#include <Xm/ToggleBG.h>
#include <Xm/Xm.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

#include "base/program_locale.h"
#include "platform/xdisplay/text.h"

namespace velmo::test {
namespace {

// Upper bound on events and timers handled by one process_pending call.
constexpr int kMaxPendingRounds = 10000;
// Pause between two looks at the condition in process_until, which keeps a waiting test from
// spinning.
constexpr std::chrono::milliseconds kPollStep{5};

// Depth-first search that also looks at popup children (dialog shells).
Widget search(Widget w, const char* name) {
  // Tests the widget itself first, then its popups, then its children. With duplicate names the
  // first match in that order wins, and the root can be its own match.
  if (std::strcmp(XtName(w), name) == 0) return w;
  // Gadgets have no core part, so popup fields may be read only from real widgets.
  if (XtIsWidget(w)) {
    for (Cardinal i = 0; i < w->core.num_popups; ++i)
      if (Widget found = search(w->core.popup_list[i], name)) return found;
  }
  if (XtIsComposite(w)) {
    WidgetList children = nullptr;
    Cardinal count = 0;
    // Returns the composite's own array, not a copy. It must not be freed or kept across a change
    // of the children.
    XtVaGetValues(w, XmNchildren, &children, XmNnumChildren, &count, nullptr);
    for (Cardinal i = 0; i < count; ++i)
      if (Widget found = search(children[i], name)) return found;
  }
  return nullptr;
}

// A click-like event on w's window for callbacks that look at the event.
XEvent click_event(Widget w) {
  XEvent ev{};
  ev.xbutton.type = ButtonRelease;
  ev.xbutton.display = XtDisplayOfObject(w);
  ev.xbutton.window = XtWindowOfObject(w);
  ev.xbutton.time = CurrentTime;
  ev.xbutton.button = Button1;
  ev.xbutton.same_screen = True;
  return ev;
}

}  // namespace

// The order matters: the language procedure has to be registered before XtOpenDisplay, which runs
// it, and the locale must be settled before any widget creates text.
MotifSession::MotifSession(const std::string& app_class, const std::string& name) {
  XtSetLanguageProc(nullptr, nullptr, nullptr);
  XtToolkitInitialize();
  app_ = XtCreateApplicationContext();
  int argc = 1;
  // Xt takes argv as writable strings, so the name is copied instead of casting away const.
  std::string arg0 = name;
  char* argv[] = {arg0.data(), nullptr};
  display_ = XtOpenDisplay(app_, nullptr, name.c_str(), app_class.c_str(), nullptr, 0, &argc, argv);
  // XtOpenDisplay has run the language procedure: the locale the programs settle on.
  if (base::settle_program_locale()) XSetLocaleModifiers("");
  // The text path the programs choose for this display at their start.
  if (display_) xdisplay::choose_text_path(display_);
  // Without a display there is nothing to create a shell on. The destructor tests shell_ for this
  // case.
  if (!display_) return;
  shell_ = XtVaAppCreateShell(name.c_str(), app_class.c_str(), applicationShellWidgetClass, display_,
                              nullptr);
}

// Takes down the widget tree and handles what that sets off. It does not close the display
// connection.
MotifSession::~MotifSession() {
  if (shell_) {
    XtDestroyWidget(shell_);
    process_pending(app_);
  }
}

namespace {
// Waits until every display of app has answered all requests sent so far; the events they
// sent before the answer are queued.
void sync_displays(XtAppContext app) {
  Display** list = nullptr;
  Cardinal n = 0;
  XtGetDisplays(app, &list, &n);
  // False keeps the events that arrive with the answer. True would throw them away, and the
  // callbacks waiting for them would not run.
  for (Cardinal i = 0; i < n; ++i) XSync(list[i], False);
  XtFree(reinterpret_cast<char*>(list));
}
}  // namespace

// Syncs once, then handles whatever is pending without blocking, since XtAppProcessEvent would
// wait if nothing were there. The bound on rounds ends the loop even when a timer keeps rearming
// itself. Requests made by the handlers may still have answers on the way at return.
void process_pending(XtAppContext app) {
  if (!app) return;
  sync_displays(app);
  for (int round = 0; round < kMaxPendingRounds && XtAppPending(app) != 0; ++round)
    XtAppProcessEvent(app, XtIMAll);
}

// Syncs again after draining, so that answers to requests made by the handlers are in the queue
// before it is judged empty. If a handler sends itself a message, the second sync brings it in and
// another round follows. False means it was still busy after the last round, or there was no app.
bool process_until_idle(XtAppContext app) {
  if (!app) return false;
  for (int round = 0; round < kMaxPendingRounds; ++round) {
    process_pending(app);
    sync_displays(app);
    if (XtAppPending(app) == 0) return true;
  }
  return false;
}

bool drag_scale(Widget scale, int value) {
  if (!scale) return false;
  // Setting the value from code does not call the value-changed callbacks, so they are called by
  // hand below. The event in the structure stays null, and a callback used with this driver must
  // cope with that. value has to lie within the scale's minimum and maximum.
  XmScaleSetValue(scale, value);
  XmScaleCallbackStruct cbs{};
  cbs.reason = XmCR_VALUE_CHANGED;
  cbs.value = value;
  XtCallCallbacks(scale, XmNvalueChangedCallback, &cbs);
  return true;
}

// Each pass begins with a sync, so the second and third pick up what the handlers of the pass
// before caused, such as a resize followed by an exposure. Unlike process_until_idle it does not
// report whether work is left.
void settle(XtAppContext app) {
  for (int i = 0; i < 3; ++i) process_pending(app);
}

// The tests run left to right on purpose: an unrealized widget has no window to ask about.
// Viewable means that the window and all its ancestors are mapped; a window covered by another one
// still counts.
bool viewable(Widget w) {
  XWindowAttributes at;
  return w && XtIsRealized(w) && XGetWindowAttributes(XtDisplay(w), XtWindow(w), &at) &&
         at.map_state == IsViewable;
}

// Returns w itself when it is a shell, and null for null or when no shell lies above.
Widget shell_of(Widget w) {
  while (w && !XtIsShell(w)) w = XtParent(w);
  return w;
}

// The condition is checked before the deadline, so even a limit of zero gives one pass and one
// check. The limit is not a hard one, as a pass that takes long is not cut short.
bool process_until(XtAppContext app, const std::function<bool()>& done, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    process_pending(app);
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollStep);
  }
}

Widget find_widget(Widget root, const std::string& name) {
  if (!root || name.empty()) return nullptr;
  if (name.find_first_of(".*") != std::string::npos) return XtNameToWidget(root, name.c_str());
  return search(root, name.c_str());
}

// Real push buttons go through their own action, so arming, activation and drawing happen as for a
// key press. Other kinds get their activate callbacks called directly. True means that the press
// was delivered, not that a callback was registered.
bool press_button(Widget w) {
  // XtIsSensitive also looks at the ancestors, so a button inside a disabled form is refused like
  // a disabled button.
  if (!w || !XtIsSensitive(w)) return false;
  XEvent ev = click_event(w);
  // The action draws into the window and therefore needs a realized widget. An unrealized push
  // button falls through to the plain callback below.
  if (XmIsPushButton(w) && XtIsRealized(w)) {
    XtCallActionProc(w, "ArmAndActivate", &ev, nullptr, 0);
    return true;
  }
  if (XmIsPushButton(w) || XmIsPushButtonGadget(w) || XmIsCascadeButton(w) || XmIsCascadeButtonGadget(w)) {
    XmPushButtonCallbackStruct cb{};
    cb.reason = XmCR_ACTIVATE;
    // ev and cb live on the stack, so a callback must not keep pointers to them.
    cb.event = &ev;
    cb.click_count = 1;
    XtCallCallbacks(w, XmNactivateCallback, &cb);
    return true;
  }
  if (XmIsTextField(w) || XmIsText(w)) {
    XmAnyCallbackStruct cb{};
    cb.reason = XmCR_ACTIVATE;
    cb.event = &ev;
    XtCallCallbacks(w, XmNactivateCallback, &cb);
    return true;
  }
  return false;
}

// Refuses insensitive toggles itself, because the Motif setters would change them all the same.
// With notify false the state changes without the value-changed callbacks.
bool set_toggle(Widget w, bool on, bool notify) {
  if (!w || !XtIsSensitive(w)) return false;
  if (XmIsToggleButton(w)) {
    XmToggleButtonSetState(w, on ? True : False, notify ? True : False);
    return true;
  }
  if (XmIsToggleButtonGadget(w)) {
    XmToggleButtonGadgetSetState(w, on ? True : False, notify ? True : False);
    return true;
  }
  return false;
}

bool toggle_state(Widget w) {
  if (w && XmIsToggleButton(w)) return XmToggleButtonGetState(w);
  if (w && XmIsToggleButtonGadget(w)) return XmToggleButtonGadgetGetState(w);
  return false;
}

// Does not look at sensitivity, unlike the press and toggle drivers, so a disabled field can be
// filled too.
bool set_text(Widget w, const std::string& text) {
  if (!w) return false;
  if (XmIsTextField(w)) {
    XmTextFieldSetString(w, const_cast<char*>(text.c_str()));
    return true;
  }
  if (XmIsText(w)) {
    XmTextSetString(w, const_cast<char*>(text.c_str()));
    return true;
  }
  return false;
}

std::string get_text(Widget w) {
  char* s = nullptr;
  if (w && XmIsTextField(w))
    s = XmTextFieldGetString(w);
  else if (w && XmIsText(w))
    s = XmTextGetString(w);
  if (!s) return {};
  std::string out(s);
  // Motif hands out a fresh copy of the text, which the caller has to free.
  XtFree(s);
  return out;
}

// Answers whether the user would find the dialog open. A shell is judged by its popped-up flag;
// other widgets must be managed and, when they sit directly in a shell, that shell must be up as
// well. Deeper widgets are judged by their own managed flag alone.
bool is_dialog_managed(Widget w) {
  // A widget in the first phase of destruction still exists in memory but no longer counts as
  // open.
  if (!w || w->core.being_destroyed) return false;
  if (XtIsShell(w)) return reinterpret_cast<ShellWidget>(w)->shell.popped_up;
  if (!XtIsManaged(w)) return false;
  // A popup shell (dialog shell, popup top-level) has a parent; the
  // application shell has none and counts as open once realized.
  Widget parent = XtParent(w);
  if (parent && XtIsShell(parent)) {
    if (XtParent(parent)) return reinterpret_cast<ShellWidget>(parent)->shell.popped_up;
    return XtIsRealized(parent);
  }
  return true;
}

bool queue_button_press(Display* display, Window window, int x, int y, unsigned button, unsigned state,
                        bool release) {
  if (!display || !window) return false;
  XWindowAttributes attrs;
  if (!XGetWindowAttributes(display, window, &attrs)) return false;
  int root_x = 0, root_y = 0;
  Window child = None;
  // Handlers that place menus or track drags read the root coordinates, so they are worked out
  // from the window's real position.
  XTranslateCoordinates(display, window, attrs.root, x, y, &root_x, &root_y, &child);
  XEvent ev{};
  ev.xbutton.type = ButtonPress;
  ev.xbutton.display = display;
  ev.xbutton.window = window;
  ev.xbutton.root = attrs.root;
  ev.xbutton.subwindow = None;
  ev.xbutton.time = CurrentTime;
  ev.xbutton.x = x;
  ev.xbutton.y = y;
  ev.xbutton.x_root = root_x;
  ev.xbutton.y_root = root_y;
  ev.xbutton.state = state;
  ev.xbutton.button = button;
  ev.xbutton.same_screen = True;
  // With propagation on, the event climbs to an ancestor when no client selected button presses on
  // this window, as a real click does.
  if (!XSendEvent(display, window, True, ButtonPressMask, &ev)) return false;
  if (release) {
    static const unsigned kButtonMasks[] = {0, Button1Mask, Button2Mask, Button3Mask, Button4Mask, Button5Mask};
    ev.xbutton.type = ButtonRelease;
    // X reports the state just before the event, so a press does not show its own button but the
    // release does. Button 3 with state 0 gives a press with state 0 and a release with
    // Button3Mask. Buttons above 5 have no mask and add nothing.
    ev.xbutton.state = state | (button < 6 ? kButtonMasks[button] : 0);
    if (!XSendEvent(display, window, True, ButtonReleaseMask, &ev)) return false;
  }
  // After the round trip the events have been sent out by the server, and the next look at the
  // queue finds them.
  XSync(display, False);
  return true;
}

bool send_wm_delete(Display* display, Window shell_window) {
  if (!display || !shell_window) return false;
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.display = display;
  ev.xclient.window = shell_window;
  ev.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers to the client that created the window, whatever
  // that client selected. This is why it also works on the window of another process.
  if (!XSendEvent(display, shell_window, False, NoEventMask, &ev)) return false;
  XSync(display, False);
  return true;
}

bool send_wm_delete(Widget w) {
  while (w && !XtIsShell(w)) w = XtParent(w);
  if (!w || !XtIsRealized(w)) return false;
  return send_wm_delete(XtDisplay(w), XtWindow(w));
}

// Writes the binary PPM form: a short text header, then the raw bytes, three per pixel, row by row
// from the top. rgb must hold width * height * 3 bytes to match the header.
bool RgbImage::write_ppm(const std::string& path) const {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!f) return false;
  std::fprintf(f.get(), "P6\n%d %d\n255\n", width, height);
  return std::fwrite(rgb.data(), 1, rgb.size(), f.get()) == rgb.size();
}

namespace {

// The lowest set bit of a channel mask and the channel's largest value.
struct Channel {
  int shift = 0;
  unsigned long max = 0;
};
// Mask 0xF800 gives shift 11 and max 31, so a pixel's value is (p >> 11) & 31. The set bits are
// taken to be contiguous.
Channel channel_of(unsigned long mask) {
  Channel c;
  // The loop below looks for a set bit and would find no end in an empty mask.
  if (mask == 0) return c;
  while (((mask >> c.shift) & 1) == 0) ++c.shift;
  c.max = mask >> c.shift;
  return c;
}

// The colour map the server shows on window's screen: the first of the
// installed maps (the screens of the test servers hold one at a time).
Colormap installed_colormap(Display* display, Window root) {
  int count = 0;
  Colormap* maps = XListInstalledColormaps(display, root, &count);
  Colormap shown = count > 0 && maps ? maps[0] : 0;
  // Xlib allocated the list. Zero is returned when no map is installed, and the caller then takes
  // the screen's default map.
  if (maps) XFree(maps);
  return shown;
}

// 8-bit colours of every value a pixel can hold, looked up in cmap: for a
// colour-mapped visual one per cell; for TrueColor and DirectColor one per
// value of each channel (a decomposed map answers for each channel alone).
struct PixelColours {
  bool decomposed = false;
  std::vector<std::uint8_t> cells;  // 3 per cell
  Channel red, green, blue;
  std::vector<std::uint8_t> red_of, green_of, blue_of;

  void fill(Display* display, Colormap cmap, const Visual* v) {
    decomposed = v->c_class == TrueColor || v->c_class == DirectColor;
    if (!decomposed) {
      // One entry per cell of the map, pixel value i at index i, which is what lets colour use the
      // pixel as an index.
      std::vector<XColor> colors(static_cast<size_t>(v->map_entries));
      for (size_t i = 0; i < colors.size(); ++i) colors[i].pixel = i;
      XQueryColors(display, cmap, colors.data(), static_cast<int>(colors.size()));
      for (const XColor& c : colors)
        cells.insert(cells.end(), {std::uint8_t(c.red >> 8), std::uint8_t(c.green >> 8), std::uint8_t(c.blue >> 8)});
      return;
    }
    red = channel_of(v->red_mask);
    green = channel_of(v->green_mask);
    blue = channel_of(v->blue_mask);
    // part names the component to keep. Only that one means anything here, since the query sets
    // the bits of a single channel. The server answers in 16 bits and the upper eight are kept:
    // 0xFFFF becomes 255.
    auto query = [&](const Channel& ch, unsigned short XColor::*part, std::vector<std::uint8_t>& out) {
      std::vector<XColor> colors(ch.max + 1);
      for (unsigned long i = 0; i <= ch.max; ++i) colors[i].pixel = i << ch.shift;
      XQueryColors(display, cmap, colors.data(), static_cast<int>(colors.size()));
      for (const XColor& c : colors) out.push_back(std::uint8_t(c.*part >> 8));
    };
    query(red, &XColor::red, red_of);
    query(green, &XColor::green, green_of);
    query(blue, &XColor::blue, blue_of);
  }

  // d must have room for three bytes. With masks 0xF800, 0x07E0 and 0x001F, pixel 0xF81F picks
  // entry 31 of red, 0 of green and 31 of blue. A pixel beyond the cells of a mapped visual comes
  // out black.
  void colour(unsigned long p, std::uint8_t* d) const {
    if (decomposed) {
      d[0] = red_of[(p >> red.shift) & red.max];
      d[1] = green_of[(p >> green.shift) & green.max];
      d[2] = blue_of[(p >> blue.shift) & blue.max];
    } else if (p < cells.size() / 3) {
      std::copy_n(&cells[p * 3], 3, d);
    } else {
      d[0] = d[1] = d[2] = 0;
    }
  }
};

}  // namespace

std::optional<RgbImage> screenshot(Display* display, Window window) {
  if (!display || !window) return std::nullopt;
  XSync(display, False);
  XWindowAttributes attrs;
  // Asking for the state first keeps a window that is not shown from being read as whatever the
  // root has at its place.
  if (!XGetWindowAttributes(display, window, &attrs) || attrs.map_state != IsViewable) return std::nullopt;
  // Only the part on the screen has defined contents.
  int root_x = 0, root_y = 0;
  Window child = None;
  XTranslateCoordinates(display, window, attrs.root, 0, 0, &root_x, &root_y, &child);
  // Clips the window to the screen. A window 200 wide at root position -30 gives x0 = 30 and x1 =
  // 200, so the image is 170 wide and its column 0 is the window's column 30.
  int x0 = root_x < 0 ? -root_x : 0;
  int y0 = root_y < 0 ? -root_y : 0;
  int x1 = std::min(attrs.width, WidthOfScreen(attrs.screen) - root_x);
  int y1 = std::min(attrs.height, HeightOfScreen(attrs.screen) - root_y);
  // Lies completely off the screen: nothing to read, and XGetImage would fail on an empty or
  // outside area.
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  int w = x1 - x0, h = y1 - y0;
  // What the screen shows there: the root window's pixels (whatever window
  // lies on top), turned into colours through the map the server has
  // installed, not through the window's own map, which may not be shown.
  XImage* image = XGetImage(display, attrs.root, root_x + x0, root_y + y0, static_cast<unsigned>(w),
                            static_cast<unsigned>(h), AllPlanes, ZPixmap);
  if (!image) return std::nullopt;
  PixelColours colours;
  const Colormap shown = installed_colormap(display, attrs.root);
  // The pixels come from the root window, so they are read with the screen's default visual,
  // whatever visual the window itself has.
  colours.fill(display, shown ? shown : DefaultColormapOfScreen(attrs.screen), DefaultVisualOfScreen(attrs.screen));

  RgbImage out;
  out.width = w;
  out.height = h;
  // Widened before multiplying, so the size is not computed in int.
  out.rgb.resize(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      colours.colour(XGetPixel(image, x, y), &out.rgb[(static_cast<size_t>(y) * w + x) * 3]);
  XDestroyImage(image);
  return out;
}

// resource must name a compound string resource, as the value is stored into an XmString. Null
// widgets and unset strings both give an empty result.
std::string string_resource(Widget w, const char* resource) {
  if (!w) return "";
  XmString s = nullptr;
  XtVaGetValues(w, resource, &s, nullptr);
  if (!s) return "";
  char* text = static_cast<char*>(
      XmStringUnparse(s, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
  std::string out = text ? text : "";
  XtFree(text);
  // XtVaGetValues returns a copy of a compound string, so it is freed here; the widget keeps its
  // own.
  XmStringFree(s);
  return out;
}

// Differs from string_resource in the parse mapping, through which separators between lines come
// out as line breaks and a message of two lines reads as "one\ntwo".
std::string string_resource_lines(Widget w, const char* resource) {
  if (!w) return "";
  XmString s = nullptr;
  XtVaGetValues(w, resource, &s, nullptr);
  if (!s) return "";
  // One mapping: a separator component is written as "\n".
  XmString separator = XmStringSeparatorCreate();
  Arg args[3];
  XtSetArg(args[0], XmNincludeStatus, XmINSERT);
  XtSetArg(args[1], XmNsubstitute, separator);
  XtSetArg(args[2], XmNpattern, const_cast<char*>("\n"));
  XmParseMapping line_break = XmParseMappingCreate(args, 3);
  XmStringFree(separator);
  char* text = static_cast<char*>(
      XmStringUnparse(s, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, &line_break, 1, XmOUTPUT_ALL));
  std::string out = text ? text : "";
  XtFree(text);
  XmParseMappingFree(line_break);
  XmStringFree(s);
  return out;
}

// Looks only at the popup shells directly below top, and counts each shell that holds a managed
// widget of that name. A box that exists but is closed is not counted, while two open boxes with
// the same name count twice.
int shown_boxes(Widget top, const char* name) {
  if (!top) return 0;
  int count = 0;
  for (Cardinal i = 0; i < top->core.num_popups; ++i) {
    Widget box = XtNameToWidget(top->core.popup_list[i], name);
    if (box && XtIsManaged(box)) ++count;
  }
  return count;
}

std::vector<std::string> shown_box_messages(Widget top, const char* name) {
  std::vector<std::string> out;
  if (!top) return out;
  for (Cardinal i = 0; i < top->core.num_popups; ++i) {
    Widget box = XtNameToWidget(top->core.popup_list[i], name);
    // Same condition as in shown_boxes, so the vector has one entry per box counted there, in the
    // order of the popup list. A box without a message gives an empty string.
    if (box && XtIsManaged(box)) out.push_back(string_resource(box, XmNmessageString));
  }
  return out;
}

std::vector<Widget> realized_popup_shells(Widget top) {
  std::vector<Widget> out;
  if (!top) return out;
  for (Cardinal i = 0; i < top->core.num_popups; ++i) {
    Widget shell = top->core.popup_list[i];
    // Realized is not the same as shown: a dialog that was opened and closed again still has its
    // window and is listed. Menu shells are left out because they are popups too.
    if (XtIsRealized(shell) && !XmIsMenuShell(shell)) out.push_back(shell);
  }
  return out;
}

// Reads the property back from the server, so it gives the title a window manager would see, not
// the resource value held in the widget.
std::string window_title(Widget shell) {
  if (!shell || !XtIsRealized(shell)) return "";
  XTextProperty name{};
  if (!XGetWMName(XtDisplay(shell), XtWindow(shell), &name) || !name.value) return "";
  char** list = nullptr;
  int count = 0;
  std::string out;
  // A positive result counts characters that could not be converted and still comes with a list;
  // errors are negative. On an error the raw bytes of the property are used instead.
  if (XmbTextPropertyToTextList(XtDisplay(shell), &name, &list, &count) >= Success && list) {
    if (count > 0 && list[0]) out = list[0];
    XFreeStringList(list);
  } else {
    out.assign(reinterpret_cast<const char*>(name.value), name.nitems);
  }
  XFree(name.value);
  return out;
}

// True when the title tells the user nothing: it is missing, or merely repeats the name of the
// shell or of its first child. The count is tested before the child is read, as a shell may be
// empty.
bool titled_by_widget_name(Widget shell) {
  const std::string title = window_title(shell);
  if (title.empty() || title == XtName(shell)) return true;
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(shell, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  return count > 0 && title == XtName(children[0]);
}

}  // namespace velmo::test
