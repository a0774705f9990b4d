// The one file replacement of the suite: links followed, temporary file beside the target, every write checked.
#include "base/file_replace.h"

#include "base/file_replace_calls.h"
#include "base/program_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <vector>

namespace base {

namespace {
int system_open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
}  // namespace

FileReplaceCalls system_file_replace_calls() {
  return {system_open, ::write, ::fsync, ::rename, ::link};
}

FileReplaceCalls& file_replace_calls() {
  static FileReplaceCalls calls = system_file_replace_calls();
  return calls;
}

namespace {

// How many links a name may pass through before it counts as a loop (the kernel's own bound).
constexpr int kMaxLinkHops = 40;
// How many temporary names are tried before giving up (each clash is another writer's file).
constexpr int kTempNameTries = 100;
// The longest link text read.
constexpr std::size_t kMaxLinkText = 1 << 16;

ReplaceResult failure(ReplaceError e, int error_number = errno) { return {e, error_number}; }

std::string dir_of(const std::string& name) {
  std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return name.substr(0, slash);
}

// While alive, SIGXFSZ is held back in the calling thread, so that a write over the file-size
// limit fails with EFBIG (which the writer reports) instead of ending the process. A signal
// raised meanwhile is taken off again before the old mask returns; one that was already
// pending is left alone. Only this thread's mask changes, not the process's disposition.
class FileSizeSignalHeld {
 public:
  FileSizeSignalHeld() {
    sigemptyset(&set_);
    sigaddset(&set_, SIGXFSZ);
    pthread_sigmask(SIG_BLOCK, &set_, &old_);
    sigset_t pending;
    was_pending_ = sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1;
  }
  ~FileSizeSignalHeld() {
    int saved = errno;
    sigset_t pending;
    if (!was_pending_ && sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1) {
      struct timespec zero = {0, 0};
      sigtimedwait(&set_, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    errno = saved;
  }
  FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
  FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

 private:
  sigset_t set_, old_;
  bool was_pending_ = false;
};

// The name a chain of symbolic links starting at name ends in (name itself when it is no
// link). The end need not exist: a save through a dangling link creates the file it names.
bool follow_links(const std::string& name, std::string* target) {
  std::string at = name;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat st;
    if (::lstat(at.c_str(), &st) != 0) {
      if (errno != ENOENT) return false;
      *target = at;
      return true;
    }
    if (!S_ISLNK(st.st_mode)) {
      *target = at;
      return true;
    }
    std::vector<char> text(256);
    ssize_t n;
    while ((n = ::readlink(at.c_str(), text.data(), text.size())) == static_cast<ssize_t>(text.size())) {
      if (text.size() >= kMaxLinkText) {
        errno = ENAMETOOLONG;
        return false;
      }
      text.resize(text.size() * 2);
    }
    if (n < 0) return false;
    std::string link(text.data(), static_cast<std::size_t>(n));
    at = (link.empty() || link[0] == '/') ? link : dir_of(at) + "/" + link;
  }
  errno = ELOOP;
  return false;
}

enum class Kind { absent, regular, char_device, directory, other };

struct Target {
  std::string path;    // the file to write (links followed)
  Kind kind = Kind::absent;
  struct stat st {};   // valid unless absent
};

// Finds what name designates and whether it may be written by the rule of the header.
ReplaceResult inspect(const std::string& name, Target* t) {
  if (!follow_links(name, &t->path)) return failure(ReplaceError::cannot_create);
  if (::stat(t->path.c_str(), &t->st) != 0) {
    if (errno != ENOENT) return failure(ReplaceError::cannot_create);
    t->kind = Kind::absent;
    return {};
  }
  if (S_ISDIR(t->st.st_mode)) return failure(ReplaceError::is_directory, EISDIR);
  if (S_ISREG(t->st.st_mode))
    t->kind = Kind::regular;
  else if (S_ISCHR(t->st.st_mode))
    t->kind = Kind::char_device;
  else
    return failure(ReplaceError::not_a_file, EINVAL);
  // Renaming over a file needs only the directory's permission; a save must not replace a
  // file protected against writing any more than opening it for writing could.
  if (::faccessat(AT_FDCWD, t->path.c_str(), W_OK, AT_EACCESS) != 0)
    return failure(ReplaceError::not_writable);
  return {};
}

// The stream a content writer fills: its bytes go to fd through the table's write, every
// short write continued, so that what the disk refuses shows in the stream's error flag.
ssize_t stream_write(void* cookie, const char* data, std::size_t n) {
  int fd = *static_cast<int*>(cookie);
  std::size_t done = 0;
  while (done < n) {
    if (termination_requested()) {  // the program is to end: the rest is not written
      errno = EINTR;
      return -1;
    }
    ssize_t w = file_replace_calls().write(fd, data + done, n - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      if (w == 0) errno = EIO;
      return -1;
    }
    done += static_cast<std::size_t>(w);
  }
  return static_cast<ssize_t>(n);
}

int stream_close(void* cookie) { return ::close(*static_cast<int*>(cookie)); }

// Runs write on a stream over fd, then checks the stream, optionally syncs, and closes it
// (always, fd too).
ReplaceResult finish(int fd, const ContentWriter& write, bool sync) {
  cookie_io_functions_t io = {nullptr, stream_write, nullptr, stream_close};
  std::FILE* f = ::fopencookie(&fd, "w", io);  // closed before fd goes out of scope
  if (!f) {
    int err = errno;
    ::close(fd);
    return failure(ReplaceError::cannot_create, err);
  }
  int err = 0;
  auto check = [&err](bool fine) {
    if (!fine && err == 0) err = errno != 0 ? errno : EIO;
    return fine;
  };
  errno = 0;
  bool ok = write(f);
  if (!ok) err = errno;
  ok = check(std::fflush(f) == 0) && ok;
  ok = check(!std::ferror(f)) && ok;
  if (sync && ok) ok = check(file_replace_calls().fsync(fd) == 0);
  ok = check(std::fclose(f) == 0) && ok;
  if (!ok) return failure(ReplaceError::write_failed, err);
  return {};
}

// Makes the names a rename gave in dir survive a crash. A directory we may not read cannot be
// synced and a file system that does not sync directories says EINVAL; neither is a failure
// of the save. Any other error is: the new file stands, but may be gone after a crash.
ReplaceResult sync_directory(const std::string& dir) {
  int fd = file_replace_calls().open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return {};
  int r = file_replace_calls().fsync(fd);
  int err = errno;
  ::close(fd);
  if (r != 0 && err != EINVAL) return failure(ReplaceError::write_failed, err);
  return {};
}

// A temporary file beside the target, removed unless released.
class TempFile {
 public:
  TempFile() = default;
  ~TempFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // Creates a new file in dir with mode (the umask applies as for any create); its
  // descriptor, or -1 with errno set.
  int create(const std::string& dir, mode_t mode) {
    static std::atomic<std::uint64_t> counter{0};
    for (int attempt = 0; attempt < kTempNameTries; ++attempt) {
      struct timespec now;
      ::clock_gettime(CLOCK_MONOTONIC, &now);
      std::uint64_t mix = static_cast<std::uint64_t>(now.tv_nsec) ^
                          (static_cast<std::uint64_t>(::getpid()) << 32) ^
                          (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
      static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
      std::string name = dir + "/.velmo-save-";
      for (int i = 0; i < 8; ++i, mix /= 36) name += kDigits[mix % 36];
      int fd = file_replace_calls().open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
      if (fd >= 0) {
        path_ = name;
        return fd;
      }
      if (errno != EEXIST) return -1;
    }
    return -1;
  }
  const std::string& path() const { return path_; }
  // The file took its final name: nothing to remove any more.
  void release() { path_.clear(); }

 private:
  std::string path_;
};

// Gives the file fd the owner and group st names, as far as we may (root: both; others: a
// group they belong to); otherwise it stays ours, as a new file would be.
void keep_owner(int fd, const struct stat& st) {
  if (st.st_uid == ::geteuid() && st.st_gid == ::getegid()) return;
  if (::fchown(fd, st.st_uid, st.st_gid) == 0) return;
  if (::fchown(fd, static_cast<uid_t>(-1), st.st_gid) == 0) return;
}

// Writes the complete new content of t into a temporary file beside it, synced to disk.
ReplaceResult prepare(const Target& t, const ContentWriter& write, TempFile* tmp) {
  // The old file's mode is set before any byte is written, so that a private file's content
  // is never readable by others; a new file starts with what a plain create gives.
  bool exists = t.kind == Kind::regular;
  int fd = tmp->create(dir_of(t.path), exists ? 0600 : 0666);
  if (fd < 0) return failure(ReplaceError::cannot_create);
  if (exists) {
    keep_owner(fd, t.st);
    ::fchmod(fd, t.st.st_mode & 07777);  // after the owner, which clears set-id bits
  }
  return finish(fd, write, true);
}

// Writes into the character device t where it is (nothing to replace there).
ReplaceResult write_in_place(const Target& t, const ContentWriter& write) {
  // Non-blocking for the open only (a line without carrier, say); the writes block as usual.
  int fd = file_replace_calls().open(t.path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) return failure(ReplaceError::cannot_create);
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) {  // changed since it was looked at
    ::close(fd);
    return failure(ReplaceError::not_a_file, EINVAL);
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return finish(fd, write, false);
}

ContentWriter bytes(std::string_view content) {
  return [content](std::FILE* f) {
    return content.empty() || std::fwrite(content.data(), 1, content.size(), f) == content.size();
  };
}

}  // namespace

ReplaceResult replace_file_with(const std::string& name, const ContentWriter& write) {
  FileSizeSignalHeld held;
  // Declared before the temporary, so that an end asked for meanwhile comes after its removal.
  TerminationHeld end_held;
  Target t;
  if (ReplaceResult r = inspect(name, &t); !r) return r;
  if (t.kind == Kind::char_device) return write_in_place(t, write);
  TempFile tmp;
  if (ReplaceResult r = prepare(t, write, &tmp); !r) return r;
  if (termination_requested()) return failure(ReplaceError::write_failed, EINTR);
  if (file_replace_calls().rename(tmp.path().c_str(), t.path.c_str()) != 0)
    return failure(ReplaceError::rename_failed);
  tmp.release();
  return sync_directory(dir_of(t.path));
}

ReplaceResult replace_file(const std::string& name, std::string_view content) {
  return replace_file_with(name, bytes(content));
}

ReplaceResult replace_file_pair(const std::string& name1, std::string_view content1,
                                const std::string& name2, std::string_view content2) {
  FileSizeSignalHeld held;
  TerminationHeld end_held;  // before the temporaries, as above
  Target t1, t2;
  for (auto [name, t] : {std::pair{&name1, &t1}, std::pair{&name2, &t2}}) {
    if (ReplaceResult r = inspect(*name, t); !r) return r;
    if (t->kind == Kind::char_device) return failure(ReplaceError::not_a_file, EINVAL);
  }
  TempFile tmp1, tmp2;
  if (ReplaceResult r = prepare(t1, bytes(content1), &tmp1); !r) return r;
  if (ReplaceResult r = prepare(t2, bytes(content2), &tmp2); !r) return r;
  // Once the first name is given the pair is finished; an end asked for before stops here.
  if (termination_requested()) return failure(ReplaceError::write_failed, EINTR);
  // Keep the old second file reachable until the first rename has worked.
  TempFile backup;
  bool had_old = t2.kind == Kind::regular;
  if (had_old) {
    int fd = backup.create(dir_of(t2.path), 0600);
    if (fd < 0) return failure(ReplaceError::cannot_create);
    ::close(fd);
    ::unlink(backup.path().c_str());
    if (file_replace_calls().link(t2.path.c_str(), backup.path().c_str()) != 0)
      return failure(ReplaceError::cannot_create);
  }
  if (file_replace_calls().rename(tmp2.path().c_str(), t2.path.c_str()) != 0)
    return failure(ReplaceError::rename_failed);
  tmp2.release();
  if (file_replace_calls().rename(tmp1.path().c_str(), t1.path.c_str()) != 0) {
    int err = errno;
    if (had_old) {
      // Where the old second file cannot take its name back, it stays under the backup's name
      // rather than go with the backup: the new second file stands beside the old first one.
      file_replace_calls().rename(backup.path().c_str(), t2.path.c_str());
      backup.release();
    } else {
      ::unlink(t2.path.c_str());
    }
    return failure(ReplaceError::rename_failed, err);
  }
  tmp1.release();
  std::string dir1 = dir_of(t1.path), dir2 = dir_of(t2.path);
  ReplaceResult synced = sync_directory(dir2);
  if (dir1 != dir2 && synced) synced = sync_directory(dir1);
  return synced;
}

}  // namespace base
