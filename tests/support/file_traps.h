// Ways a file save must fail (full disk, size limit, write protection, something else in the
// way), set up in a test's own directory, and a forked child to run the save in. No X.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace velmo::test {

enum class FileTrap {
  full_disk,            // the name is a link to /dev/full (never /dev/full itself)
  size_limit,           // the save runs under a small RLIMIT_FSIZE
  read_only_file,       // an existing file protected against writing, in a writable directory
  link_to_read_only,    // a link to such a file
  read_only_directory,  // a writable file in a directory that is not
  directory_in_the_way, // the name is a directory (holding a file)
  fifo,                 // the name is a FIFO nobody reads
  socket,               // the name is a bound Unix socket
};

// Every trap, in a fixed order (for INSTANTIATE_TEST_SUITE_P).
std::vector<FileTrap> all_file_traps();
// A label for test names: "full_disk", "size_limit", ...
std::string file_trap_name(FileTrap trap);

// Prints the label (GoogleTest shows parameters with it instead of their bytes).
inline void PrintTo(FileTrap trap, std::ostream* os) { *os << file_trap_name(trap); }

// Names parameterised tests whose parameter is a FileTrap.
struct FileTrapName {
  std::string operator()(const testing::TestParamInfo<FileTrap>& info) const {
    return file_trap_name(info.param);
  }
};

// How a forked child ended.
struct ChildOutcome {
  bool exited = false;     // by exit(); exit_code then holds the status
  int exit_code = -1;
  int signal = 0;          // the signal that ended it, if one did
  bool timed_out = false;  // still running after the time allowed (killed then)
  bool no_privileges_to_drop = false;  // root, but could not become nobody: skip the test
  std::string output;      // standard output and error together
};

// The content an old file has before the trapped save.
inline constexpr const char* kOldContent = "old content, must survive\n";

// dir/name made into a trap for a save of name (dir is the test's own temporary directory).
// The destructor gives the directory back its permissions so that it can be removed.
class TrappedFile {
 public:
  // size_limit_bytes: the RLIMIT_FSIZE of the size_limit trap; the new content must be longer
  // (and anything the save writes before it must fit).
  TrappedFile(std::string dir, std::string name, FileTrap trap, off_t size_limit_bytes = 16);
  ~TrappedFile();
  TrappedFile(const TrappedFile&) = delete;
  TrappedFile& operator=(const TrappedFile&) = delete;

  // Empty when the trap is set, else what went wrong.
  const std::string& error() const { return error_; }
  FileTrap trap() const { return trap_; }
  std::string path() const { return dir_ + "/" + name_; }

  // Runs save in a forked child under the trap's conditions: the size limit for size_limit;
  // as user nobody when the test runs as root and the trap is a permission (root may write
  // anything). The child's standard output and error are collected through a pipe; a child
  // still running after 20 seconds (a save blocked on a FIFO) is killed. save's result is the
  // exit status; exit() inside save ends the child the same way.
  ChildOutcome run(const std::function<int()>& save) const;

  // Expectations after a failed save: the old file byte-identical with its mode, a link still
  // the same link, /dev/full still the device, a FIFO or socket still one, nothing in the
  // directory but what was there (and the names in also_allowed).
  void expect_untouched(const std::vector<std::string>& also_allowed = {}) const;

 private:
  bool needs_unprivileged() const;

  std::string dir_, name_;
  FileTrap trap_;
  off_t size_limit_;
  std::string error_;
  std::vector<std::string> entries_before_;
  mode_t dir_mode_ = 0700;
};

// A trapped save's child ended as a reported failure should: by exit with status want, not
// by a signal (SIGXFSZ, say) and not blocked until it was killed.
testing::AssertionResult ended_with(const ChildOutcome& outcome, int want);

// Makes each of names in dir a link to a private (0600) file "ablage/<name>" holding "alt\n".
void link_to_private_files(const std::string& dir, const std::vector<std::string>& names);
// Expects each of names in dir still to be that link, and the file it names to be written
// anew and still private.
void expect_written_through_private_links(const std::string& dir, const std::vector<std::string>& names);

// The names in dir (without . and ..), sorted.
std::vector<std::string> dir_entries(const std::string& dir);

// Expects path to be a character device with the device number of /dev/full as the system
// has it (major 1, minor 7 on Linux).
void expect_dev_full_intact();

}  // namespace velmo::test
