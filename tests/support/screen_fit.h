// Whether a program's windows fit a small screen: the child that opens them reports where each
// shell lies, the parent checks the reports.
#pragma once

#include "tests/support/xvfb.h"

#include <X11/Intrinsic.h>

#include <map>
#include <string>

namespace velmo::test {

// The small screen every window must fit.
inline constexpr int kSmallScreenWidth = 1024, kSmallScreenHeight = 768;

// The child's report of a shell that is up: "shell WHAT|NAME x y width height" on standard
// output, its place on the root window with its border.
void report_shell_place(const std::string& what, Widget shell);

// The parent's check of a child's output: every shell reported lies within a screen of
// width x height (each failure names what opened it). Returns how many shells each "what"
// reported.
std::map<std::string, int> expect_shells_within(const std::string& out, int width = kSmallScreenWidth,
                                                int height = kSmallScreenHeight);

}  // namespace velmo::test
