// File traps for save tests and the forked child that runs a save under a trap's conditions.
#include "tests/support/file_traps.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

namespace velmo::test {
namespace {

// Confronts a save routine with targets that resist writing and checks what is left on disk
// afterwards. The TrappedFile constructor builds the obstacle and records the directory's entries;
// run() forks and calls the save in the child, whose ending ended_with() judges;
// expect_untouched() compares the disk with the recorded state. The size limit and the change of
// user are applied after the fork, so the test process keeps its own. link_to_private_files() and
// expect_written_through_private_links() are a separate pair, for saves that must succeed through
// a symbolic link.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
constexpr std::chrono::seconds kChildTimeout{20};
constexpr int kPollMs = 20;
constexpr const char* kNoDropMarker = "file_traps: cannot become nobody\n";
constexpr const char* kInsideContent = "kept\n";

// Opens with 0600 and sets the final mode by fchmod after writing, so that the umask has no say
// and a 0444 file can still be filled. A short write counts as failure; the descriptor is closed
// in either case.
bool write_whole(const std::string& path, const std::string& content, mode_t mode) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  bool ok = write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
  ok = fchmod(fd, mode) == 0 && ok;
  return close(fd) == 0 && ok;
}

std::string read_whole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A marker instead of an empty string, so that an unreadable file is not taken for an empty one
  // in a comparison.
  if (!in) return "<cannot read>";
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string link_text(const std::string& path) {
  char buf[4096];
  ssize_t n = readlink(path.c_str(), buf, sizeof buf);
  // readlink adds no terminating null, so the length has to come from its result.
  return n < 0 ? std::string("<no link>") : std::string(buf, static_cast<std::size_t>(n));
}

std::string real_name(const std::string& name) { return name + ".real"; }

}  // namespace

// Kept by hand: a new trap needs an entry here, a name in file_trap_name(), and its cases in the
// constructor and in expect_untouched().
std::vector<FileTrap> all_file_traps() {
  return {FileTrap::full_disk,           FileTrap::size_limit,           FileTrap::read_only_file,
          FileTrap::link_to_read_only,   FileTrap::read_only_directory,  FileTrap::directory_in_the_way,
          FileTrap::fifo,                FileTrap::socket};
}

std::string file_trap_name(FileTrap trap) {
  switch (trap) {
    case FileTrap::full_disk: return "full_disk";
    case FileTrap::size_limit: return "size_limit";
    case FileTrap::read_only_file: return "read_only_file";
    case FileTrap::link_to_read_only: return "link_to_read_only";
    case FileTrap::read_only_directory: return "read_only_directory";
    case FileTrap::directory_in_the_way: return "directory_in_the_way";
    case FileTrap::fifo: return "fifo";
    case FileTrap::socket: return "socket";
  }
  return "unknown";
}

std::vector<std::string> dir_entries(const std::string& dir) {
  std::vector<std::string> out;
  DIR* d = opendir(dir.c_str());
  // A directory that cannot be opened gives the same empty list as an empty one.
  if (!d) return out;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") out.push_back(n);
  }
  closedir(d);
  // readdir promises no order; sorting lets callers compare lists directly.
  std::sort(out.begin(), out.end());
  return out;
}

testing::AssertionResult ended_with(const ChildOutcome& outcome, int want) {
  // Tested before the signal, because run() kills a child that is out of time and such a child
  // would otherwise be reported as ended by SIGKILL.
  if (outcome.timed_out) return testing::AssertionFailure() << "the save blocked: " << outcome.output;
  if (!outcome.exited)
    return testing::AssertionFailure() << "ended by signal " << outcome.signal << ": " << outcome.output;
  if (outcome.exit_code != want)
    return testing::AssertionFailure() << "exit status " << outcome.exit_code << ", not " << want << ": "
                                       << outcome.output;
  return testing::AssertionSuccess();
}

namespace {
constexpr const char* kStoreDir = "ablage";
constexpr const char* kStoreContent = "alt\n";
}  // namespace

void link_to_private_files(const std::string& dir, const std::vector<std::string>& names) {
  const std::string store = dir + "/" + kStoreDir;
  // EEXIST is accepted so that a second call can add names to the same directory.
  ASSERT_TRUE(mkdir(store.c_str(), 0755) == 0 || errno == EEXIST) << store;
  for (const std::string& n : names) {
    ASSERT_TRUE(write_whole(store + "/" + n, kStoreContent, 0600)) << n;
    // The link text is relative to the directory holding the link: "x" points to "ablage/x". The
    // check afterwards expects exactly this text.
    ASSERT_EQ(symlink((std::string(kStoreDir) + "/" + n).c_str(), (dir + "/" + n).c_str()), 0) << n;
  }
}

// Fails if the save replaced the link by a file, changed the 0600 mode of the file behind it, or
// left the old content there. The new content itself is not compared, only that it differs.
void expect_written_through_private_links(const std::string& dir, const std::vector<std::string>& names) {
  for (const std::string& n : names) {
    SCOPED_TRACE(n);
    EXPECT_EQ(link_text(dir + "/" + n), std::string(kStoreDir) + "/" + n);
    const std::string real = dir + "/" + kStoreDir + "/" + n;
    struct stat st;
    ASSERT_EQ(lstat(real.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_NE(read_whole(real), kStoreContent);
  }
}

// A save run as root that renames a new file over the link's target would replace the device node
// itself. On Linux /dev/full is character device 1:7.
void expect_dev_full_intact() {
  struct stat st;
  ASSERT_EQ(stat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode)) << "/dev/full is no longer a character device";
  EXPECT_EQ(major(st.st_rdev), 1u);
  EXPECT_EQ(minor(st.st_rdev), 7u);
}

// A failed setup is reported through error_ and leaves entries_before_ unfilled, so the error has
// to be looked at before the other methods are used.
TrappedFile::TrappedFile(std::string dir, std::string name, FileTrap trap, off_t size_limit_bytes)
    : dir_(std::move(dir)), name_(std::move(name)), trap_(trap), size_limit_(size_limit_bytes) {
  struct stat st;
  if (stat(dir_.c_str(), &st) != 0) {
    error_ = "no directory " + dir_;
    return;
  }
  // Taken before a trap changes the mode, for the destructor to restore.
  dir_mode_ = st.st_mode & 07777;
  const bool root = geteuid() == 0;
  const std::string p = path();
  bool ok = true;
  switch (trap_) {
    case FileTrap::full_disk:
      if (access("/dev/full", W_OK) != 0) {
        error_ = "no writable /dev/full";
        return;
      }
      // Opening through the link works, but writes to /dev/full fail with ENOSPC.
      ok = symlink("/dev/full", p.c_str()) == 0;
      break;
    case FileTrap::size_limit:
      // Only the old file is prepared here; the limit itself is set in run().
      ok = write_whole(p, kOldContent, 0644);
      break;
    case FileTrap::read_only_file:
      // As root the save runs as nobody, who may rename in the directory but not write the file.
      ok = write_whole(p, kOldContent, 0444) && (!root || chmod(dir_.c_str(), 0777) == 0);
      break;
    case FileTrap::link_to_read_only:
      // The file lies beside the link under the name plus ".real", and the link names it
      // relatively.
      ok = write_whole(dir_ + "/" + real_name(name_), kOldContent, 0444) &&
           symlink(real_name(name_).c_str(), p.c_str()) == 0 && (!root || chmod(dir_.c_str(), 0777) == 0);
      break;
    case FileTrap::read_only_directory:
      // The file stays writable for everyone; the directory is what refuses new entries and
      // renames. Its mode is changed last, since the file must be created first.
      ok = write_whole(p, kOldContent, 0666) && chmod(dir_.c_str(), 0555) == 0;
      break;
    case FileTrap::directory_in_the_way:
      // The file inside keeps the directory from being empty, so neither rmdir nor a rename onto
      // it can remove it.
      ok = mkdir(p.c_str(), 0755) == 0 && write_whole(p + "/inside", kInsideContent, 0644);
      break;
    case FileTrap::fifo:
      ok = mkfifo(p.c_str(), 0666) == 0;
      break;
    case FileTrap::socket: {
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      // The terminating null must fit too: with a sun_path of 108 bytes, a path of 107 characters
      // passes and one of 108 is refused.
      if (p.size() >= sizeof addr.sun_path) {
        error_ = "socket path too long";
        return;
      }
      std::memcpy(addr.sun_path, p.c_str(), p.size() + 1);
      int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      ok = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
      // Closing the descriptor leaves the socket's entry in the file system, and that entry is the
      // trap.
      if (fd >= 0) close(fd);
      break;
    }
  }
  if (!ok) {
    error_ = "cannot set up " + file_trap_name(trap_) + " at " + p + ": " + std::strerror(errno);
    return;
  }
  entries_before_ = dir_entries(dir_);
}

TrappedFile::~TrappedFile() {
  // Owner rights are added to the old mode so that the directory can be emptied afterwards: 0555
  // becomes 0755.
  chmod(dir_.c_str(), dir_mode_ | 0700);
  if (trap_ == FileTrap::directory_in_the_way) chmod(path().c_str(), 0755);
}

// Root passes over permission bits, so the three traps built from them would not hold for it. The
// others do not depend on the user.
bool TrappedFile::needs_unprivileged() const {
  if (geteuid() != 0) return false;
  return trap_ == FileTrap::read_only_file || trap_ == FileTrap::link_to_read_only ||
         trap_ == FileTrap::read_only_directory;
}

ChildOutcome TrappedFile::run(const std::function<int()>& save) const {
  ChildOutcome outcome;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    outcome.output = std::string("pipe: ") + std::strerror(errno);
    return outcome;
  }
  // Text still buffered at the fork would exist in both processes and be written twice.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  const bool drop = needs_unprivileged();
  const bool limit = trap_ == FileTrap::size_limit;
  const off_t limit_bytes = size_limit_;
  pid_t pid = fork();
  if (pid < 0) {
    outcome.output = std::string("fork: ") + std::strerror(errno);
    close(fds[0]);
    close(fds[1]);
    return outcome;
  }
  if (pid == 0) {
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    close(fds[0]);
    // The order matters: after setuid the process may no longer change its groups.
    if (drop && (setgroups(0, nullptr) != 0 || setgid(kNogroup) != 0 || setuid(kNobody) != 0)) {
      ssize_t ignored = write(2, kNoDropMarker, std::strlen(kNoDropMarker));
      (void)ignored;
      _exit(77);
    }
    if (limit) {
      // Soft and hard limit are equal, so an unprivileged save cannot raise it again. Going past
      // it raises SIGXFSZ, which ends the child unless ignored; then the write fails with EFBIG.
      // Output to the pipe is not limited.
      struct rlimit r = {static_cast<rlim_t>(limit_bytes), static_cast<rlim_t>(limit_bytes)};
      if (setrlimit(RLIMIT_FSIZE, &r) != 0) _exit(78);
    }
    int code = save();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    // _exit skips the exit handlers and static destructors copied from the test process, and
    // flushes no stdio buffers, hence the flushes before it.
    _exit(code);
  }
  // While the parent held its own write end, read would never report the end of the output.
  close(fds[1]);
  auto deadline = std::chrono::steady_clock::now() + kChildTimeout;
  int status = 0;
  bool reaped = false, eof = false;
  while (!eof) {
    pollfd p = {fds[0], POLLIN, 0};
    // The short wait lets the loop look at the child and the deadline even when no output comes.
    int ready = poll(&p, 1, kPollMs);
    if (ready > 0) {
      char buf[4096];
      ssize_t n = read(fds[0], buf, sizeof buf);
      if (n > 0)
        outcome.output.append(buf, static_cast<std::size_t>(n));
      else if (n == 0 || errno != EINTR)
        eof = true;
    }
    if (!reaped && waitpid(pid, &status, WNOHANG) == pid) reaped = true;
    // A process started by the save may keep the pipe open after the child has ended; without this
    // the loop would run on to the deadline.
    if (reaped && ready == 0) break;  // ended, and nothing more to read for now
    if (std::chrono::steady_clock::now() >= deadline) {
      // A child already reaped has ended by itself, so reaching the deadline then is no timeout.
      if (!reaped) {
        outcome.timed_out = true;
        kill(pid, SIGKILL);  // our own child
      }
      break;
    }
  }
  close(fds[0]);
  if (!reaped) {
    // Collects a child that was just killed or whose output ended before it was reaped; a wait
    // interrupted by a signal is repeated.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (WIFEXITED(status)) {
    outcome.exited = true;
    outcome.exit_code = WEXITSTATUS(status);
  }
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  // The save itself may return 77, so the marker text is required as well.
  outcome.no_privileges_to_drop =
      outcome.exit_code == 77 && outcome.output.find(kNoDropMarker) != std::string::npos;
  return outcome;
}

// Entries may be added only if named in also_allowed, which need not exist; none of the recorded
// ones may be missing. The modes expected below must match those the constructor sets.
void TrappedFile::expect_untouched(const std::vector<std::string>& also_allowed) const {
  SCOPED_TRACE(file_trap_name(trap_) + " at " + path());
  std::vector<std::string> allowed = entries_before_;
  for (const std::string& a : also_allowed) allowed.push_back(a);
  const std::vector<std::string> now = dir_entries(dir_);
  for (const std::string& e : now)
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), e), allowed.end()) << "left behind: " << e;
  for (const std::string& e : entries_before_)
    EXPECT_NE(std::find(now.begin(), now.end(), e), now.end()) << "gone: " << e;
  const std::string p = path();
  struct stat st;
  // lstat looks at the entry itself, so a link replaced by a regular file is noticed.
  ASSERT_EQ(lstat(p.c_str(), &st), 0) << p << " is gone";
  auto expect_old_file = [](const std::string& file, mode_t mode) {
    struct stat fs;
    ASSERT_EQ(lstat(file.c_str(), &fs), 0);
    EXPECT_TRUE(S_ISREG(fs.st_mode)) << file;
    EXPECT_EQ(fs.st_mode & 07777, mode) << file;
    EXPECT_EQ(read_whole(file), kOldContent) << file;
  };
  switch (trap_) {
    case FileTrap::full_disk:
      EXPECT_TRUE(S_ISLNK(st.st_mode));
      EXPECT_EQ(link_text(p), "/dev/full");
      expect_dev_full_intact();
      break;
    case FileTrap::size_limit: expect_old_file(p, 0644); break;
    case FileTrap::read_only_file: expect_old_file(p, 0444); break;
    case FileTrap::read_only_directory: expect_old_file(p, 0666); break;
    case FileTrap::link_to_read_only:
      EXPECT_TRUE(S_ISLNK(st.st_mode));
      EXPECT_EQ(link_text(p), real_name(name_));
      // Both halves count: the link must still be a link, and the file behind it must keep its
      // content and mode.
      expect_old_file(dir_ + "/" + real_name(name_), 0444);
      break;
    case FileTrap::directory_in_the_way:
      EXPECT_TRUE(S_ISDIR(st.st_mode));
      EXPECT_EQ(dir_entries(p), std::vector<std::string>{"inside"});
      EXPECT_EQ(read_whole(p + "/inside"), kInsideContent);
      break;
    case FileTrap::fifo: EXPECT_TRUE(S_ISFIFO(st.st_mode)); break;
    case FileTrap::socket: EXPECT_TRUE(S_ISSOCK(st.st_mode)); break;
  }
}

}  // namespace velmo::test
