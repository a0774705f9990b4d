// The signals every program of the suite settles: a broken pipe is a write error, and an end asked for during a save waits until the old file is safe.
#pragma once

#include <csignal>

namespace base {

// Called once at start-up by every program: a write to a pipe or socket nobody reads any more
// (standard error piped into `head`, say) fails with EPIPE, which the writer handles as any
// write error, instead of ending the program with SIGPIPE and losing what it held.
void settle_program_signals();

// Puts back the default action of the signals settle_program_signals changed. For a child
// just forked, before it executes another program, which expects the usual defaults.
void restore_default_signals();

// While alive, SIGTERM, SIGINT and SIGHUP do not end the program at once: a handler that only
// records the signal takes them (a signal the program ignores stays ignored). When the last
// holder goes, the dispositions that were there come back and a recorded signal is raised
// again, so that the program ends as it would have, only later. A save holds them while it
// has a temporary file: it stops at the next step (a blocked write is interrupted, the handler
// restarts nothing), removes its temporary and leaves the old file, then the program ends.
// Holders may nest and may live in several threads at once.
class TerminationHeld {
 public:
  TerminationHeld();
  ~TerminationHeld();
  TerminationHeld(const TerminationHeld&) = delete;
  TerminationHeld& operator=(const TerminationHeld&) = delete;
};

// True while a holder lives and one of the three signals has arrived since the first holder
// came: the save should give up.
bool termination_requested();

}  // namespace base
