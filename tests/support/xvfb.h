// Xvfb test servers: one private X server per test binary, per suite or per test.
#pragma once

// Xlib's None and Bool macros break GoogleTest's headers; shield them in
// case an X header came first.
#pragma push_macro("None")
#pragma push_macro("Bool")
#undef None
#undef Bool
#include <gtest/gtest.h>
#pragma pop_macro("Bool")
#pragma pop_macro("None")
#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

namespace velmo::test {

// Depths the suite is tested at: TrueColor is the normal case, PseudoColor
// covers writable colour cells, 16-bit TrueColor the visuals whose channels
// are narrower than 8 bits.
inline constexpr int kTrueColorDepth = 24;
inline constexpr int kTrueColor16Depth = 16;
inline constexpr int kPseudoColorDepth = 8;

// One Xvfb process started by this object and ended by it.
//
// The constructor runs `Xvfb -displayfd FD -screen 0 1280x1024xDEPTH
// -nolisten tcp -noreset` (or the screen given), waits until the server has written its display number
// (it is then ready for connections) and sets DISPLAY for this process.
// On failure ok() is false and error() says why (including the server's own
// messages); DISPLAY is left alone. The destructor (or stop()) ends exactly
// the process it started, by its pid, and puts DISPLAY back as it was.
// The server is also told to end if the test process dies.
//
// Motif keeps per-display caches (fonts) that go stale when a display is
// closed and a later one gets the same address. A test process that opens
// Motif on more than one server in turn should leave each connection open
// (see MotifSession in widgets.h); under ctest every test is its own process.
// The size and default visual class of a test server's screen.
struct XvfbScreen {
  int depth = kTrueColorDepth;
  int width = 1280;
  int height = 1024;
  int visual_class = -1;  // an X visual class (DirectColor, ...) for -cc; -1: the server's default for the depth
};

class XvfbServer {
 public:
  explicit XvfbServer(int depth = kTrueColorDepth) : XvfbServer(XvfbScreen{depth}) {}
  // A screen of another size or default visual class: -screen 0 WxHxDEPTH
  // and, for a class, -cc CLASS.
  explicit XvfbServer(const XvfbScreen& screen);
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool ok() const { return pid_ > 0; }
  const std::string& error() const { return error_; }
  // ":N", the value DISPLAY was set to.
  const std::string& display() const { return display_; }
  pid_t pid() const { return pid_; }
  int depth() const { return depth_; }

  // Ends the server (SIGTERM, then SIGKILL if it does not go within a few
  // seconds) and restores DISPLAY. Safe to call twice.
  void stop();

 private:
  int depth_;
  pid_t pid_ = -1;
  std::string display_;
  std::string error_;
  std::optional<std::string> old_display_;
};

// One server for the whole test binary. Register it at namespace scope:
//   static auto* const env = ::testing::AddGlobalTestEnvironment(
//       new velmo::test::XvfbEnvironment(24));
// or use VELMO_XVFB_ENVIRONMENT(24). Listing the tests starts no server.
// The server is ended when the process ends, after the exit handlers and
// static objects of the tests, which may still use their connections.
class XvfbEnvironment : public ::testing::Environment {
 public:
  explicit XvfbEnvironment(int depth = kTrueColorDepth) : depth_(depth) {}
  void SetUp() override;
  void TearDown() override;
  // The running server of the binary's environment, or nullptr.
  static XvfbServer* server();

 private:
  int depth_;
};

#define VELMO_XVFB_ENVIRONMENT(depth)                                        \
  static ::testing::Environment* const velmo_xvfb_environment_ [[maybe_unused]] = \
      ::testing::AddGlobalTestEnvironment(new ::velmo::test::XvfbEnvironment(depth))

// One server for each test: derive test fixtures from XvfbTest<24> or
// XvfbTest<8>. The test fails in SetUp when the server cannot start.
template <int Depth = kTrueColorDepth>
class XvfbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = std::make_unique<XvfbServer>(Depth);
    ASSERT_TRUE(server_->ok()) << server_->error();
  }
  void TearDown() override { server_.reset(); }
  XvfbServer& server() { return *server_; }

 private:
  std::unique_ptr<XvfbServer> server_;
};

// One server shared by all tests of a suite: derive from XvfbSuite<Depth>.
template <int Depth = kTrueColorDepth>
class XvfbSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { suite_server_ = std::make_unique<XvfbServer>(Depth); }
  static void TearDownTestSuite() { suite_server_.reset(); }
  void SetUp() override {
    ASSERT_TRUE(suite_server_ && suite_server_->ok())
        << (suite_server_ ? suite_server_->error() : std::string("no server"));
  }
  static XvfbServer& server() { return *suite_server_; }

 private:
  static inline std::unique_ptr<XvfbServer> suite_server_;
};

}  // namespace velmo::test
