// The locale every program of the suite runs in: the user's for text, the C form for numbers.
#pragma once

namespace base {

// Settles the locale once the toolkit's language procedure has taken the user's (it runs when the
// display opens). A C or POSIX locale cannot read or show the German texts, so it becomes
// C.UTF-8 where the system has that locale; numbers are then put back to the C form
// (LC_NUMERIC "C"), whatever the user chose. True when the locale was changed to C.UTF-8: the
// caller then sets Xlib's locale modifiers anew (XSetLocaleModifiers("")) for it.
bool settle_program_locale();

}  // namespace base
