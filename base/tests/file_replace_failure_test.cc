// Tests of the file replacement when a system call fails part-way: each step in turn, through the call table.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/file_replace.h"
#include "base/file_replace_calls.h"
#include "tests/support/file_traps.h"
#include "tests/support/outside.h"

namespace {

using base::ReplaceError;
using velmo::test::TempDir;

// What a call of the table was about: the kind of call and, to tell the files apart, what it
// touched (the bytes written, the content of the file synced, the name a rename gives).
enum class Call { open_temp, open_dir, write, fsync_file, fsync_dir, rename, link };

struct Event {
  Call call;
  std::string about;
};

std::string base_name(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

std::string content_of(int fd) {
  std::string s;
  char buf[4096];
  for (off_t at = 0;;) {
    ssize_t n = pread(fd, buf, sizeof buf, at);
    if (n <= 0) return s;
    s.append(buf, static_cast<std::size_t>(n));
    at += n;
  }
}

// The fault a test puts in: the first call for which fails() holds returns -1 with err.
// Every call is logged; with one_byte_writes every write writes one byte only.
struct Injection {
  std::function<bool(const Event&)> fails;
  int err = EIO;
  bool one_byte_writes = false;
  int failures = 1;  // how many calls fail, each the next for which fails() holds
  bool fired = false;
  std::vector<Event> log;

  bool fail_now(const Event& e) {
    log.push_back(e);
    if (failures == 0 || !fails || !fails(e)) return false;
    --failures;
    fired = true;
    errno = err;
    return true;
  }
};

Injection* injection = nullptr;

int fake_open(const char* path, int flags, mode_t mode) {
  Call c = (flags & O_DIRECTORY) ? Call::open_dir : Call::open_temp;
  if (injection->fail_now({c, base_name(path)})) return -1;
  return open(path, flags, mode);
}

ssize_t fake_write(int fd, const void* data, std::size_t n) {
  if (injection->fail_now({Call::write, std::string(static_cast<const char*>(data), n)})) return -1;
  return write(fd, data, injection->one_byte_writes && n > 1 ? 1 : n);
}

int fake_fsync(int fd) {
  struct stat st;
  bool dir = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
  if (injection->fail_now({dir ? Call::fsync_dir : Call::fsync_file, dir ? "" : content_of(fd)})) return -1;
  return fsync(fd);
}

int fake_rename(const char* from, const char* to) {
  if (injection->fail_now({Call::rename, base_name(to)})) return -1;
  return rename(from, to);
}

int fake_link(const char* from, const char* to) {
  if (injection->fail_now({Call::link, base_name(from)})) return -1;
  return link(from, to);
}

// For its scope, the replacement calls the fakes above with this injection.
class Injected {
 public:
  explicit Injected(Injection* i) {
    injection = i;
    base::file_replace_calls() = {fake_open, fake_write, fake_fsync, fake_rename, fake_link};
  }
  ~Injected() {
    base::file_replace_calls() = base::system_file_replace_calls();
    injection = nullptr;
  }
};

std::function<bool(const Event&)> on(Call c, std::string about = {}) {
  return [c, about](const Event& e) { return e.call == c && (about.empty() || e.about == about); };
}

const std::string kOld1 = "alte Szene\n", kOld2 = "alte Kameras\n";
const std::string kNew1 = "neue Szene mit mehr Zeilen\n1 2 3\n", kNew2 = "neue Kameras\n4 5 6\n";

struct Step {
  const char* name;
  std::function<bool(const Event&)> fails;
  int err;
  ReplaceError want;
  bool new_content_stands;  // the failure came after the rename: the new file is complete
};

// Runs save with the fault of step put into inj.
base::ReplaceResult save_failing(const Step& step, Injection* inj, const std::function<base::ReplaceResult()>& save) {
  inj->fails = step.fails;
  inj->err = step.err;
  Injected in(inj);
  return save();
}

// One file replaced, each step failing in turn; the old file exists or not.
TEST(ReplaceFailure, EachStepOfASingleFileFailsWithTheOldFileIntact) {
  const Step steps[] = {
      {"creating the temporary", on(Call::open_temp), EMFILE, ReplaceError::cannot_create, false},
      {"writing", on(Call::write), ENOSPC, ReplaceError::write_failed, false},
      {"syncing the temporary", on(Call::fsync_file), EIO, ReplaceError::write_failed, false},
      {"renaming", on(Call::rename), EBUSY, ReplaceError::rename_failed, false},
      {"syncing the directory", on(Call::fsync_dir), EIO, ReplaceError::write_failed, true},
  };
  for (bool old_exists : {true, false}) {
    for (const Step& step : steps) {
      SCOPED_TRACE(std::string(step.name) + (old_exists ? ", old file" : ", new file"));
      TempDir dir;
      if (old_exists) ASSERT_TRUE(dir.write("scene", kOld1));
      Injection inj;
      base::ReplaceResult r = save_failing(step, &inj, [&] { return base::replace_file(dir.file("scene"), kNew1); });
      EXPECT_TRUE(inj.fired);
      EXPECT_EQ(r.error, step.want);
      EXPECT_EQ(r.error_number, step.err);
      if (step.new_content_stands)
        EXPECT_EQ(dir.read("scene"), kNew1);
      else if (old_exists)
        EXPECT_EQ(dir.read("scene"), kOld1);
      else
        EXPECT_FALSE(dir.exists("scene"));
      std::vector<std::string> left;
      if (old_exists || step.new_content_stands) left = {"scene"};
      EXPECT_EQ(velmo::test::dir_entries(dir.path()), left) << "no temporary left";
    }
  }
}

// Two files replaced, each step of either file failing in turn: both old or both new.
TEST(ReplaceFailure, EachStepOfAPairFailsWithThePairConsistent) {
  const Step steps[] = {
      {"creating the first temporary", on(Call::open_temp), EMFILE, ReplaceError::cannot_create, false},
      {"writing the first file", on(Call::write, kNew1), ENOSPC, ReplaceError::write_failed, false},
      {"writing the second file", on(Call::write, kNew2), ENOSPC, ReplaceError::write_failed, false},
      {"syncing the first file", on(Call::fsync_file, kNew1), EIO, ReplaceError::write_failed, false},
      {"syncing the second file", on(Call::fsync_file, kNew2), EIO, ReplaceError::write_failed, false},
      {"keeping the old second file", on(Call::link), EMLINK, ReplaceError::cannot_create, false},
      {"renaming the second file", on(Call::rename, "kameras"), EBUSY, ReplaceError::rename_failed, false},
      {"renaming the first file", on(Call::rename, "scene"), EBUSY, ReplaceError::rename_failed, false},
      {"syncing the directory", on(Call::fsync_dir), EIO, ReplaceError::write_failed, true},
  };
  for (bool second_exists : {true, false}) {
    for (const Step& step : steps) {
      if (!second_exists && step.fails(Event{Call::link, "kameras"})) continue;  // nothing to keep
      SCOPED_TRACE(std::string(step.name) + (second_exists ? ", old second file" : ", new second file"));
      TempDir dir;
      ASSERT_TRUE(dir.write("scene", kOld1));
      if (second_exists) ASSERT_TRUE(dir.write("kameras", kOld2));
      Injection inj;
      base::ReplaceResult r = save_failing(
          step, &inj, [&] { return base::replace_file_pair(dir.file("scene"), kNew1, dir.file("kameras"), kNew2); });
      EXPECT_TRUE(inj.fired);
      EXPECT_EQ(r.error, step.want);
      EXPECT_EQ(r.error_number, step.err);
      if (step.new_content_stands) {
        EXPECT_EQ(dir.read("scene"), kNew1);
        EXPECT_EQ(dir.read("kameras"), kNew2);
      } else {
        EXPECT_EQ(dir.read("scene"), kOld1);
        if (second_exists)
          EXPECT_EQ(dir.read("kameras"), kOld2);
        else
          EXPECT_FALSE(dir.exists("kameras"));
      }
      std::vector<std::string> left = {"scene"};
      if (second_exists || step.new_content_stands) left = {"kameras", "scene"};
      EXPECT_EQ(velmo::test::dir_entries(dir.path()), left) << "no temporary left";
    }
  }
}

// The first rename of a pair fails, and so does giving the old second file its name back: the
// old second file is not lost, it stays in the directory under the name it was kept by.
TEST(ReplaceFailure, APairWhoseOldSecondFileCannotGoBackKeepsIt) {
  TempDir dir;
  ASSERT_TRUE(dir.write("scene", kOld1));
  ASSERT_TRUE(dir.write("kameras", kOld2));
  Injection inj;
  bool scene_failed = false;
  inj.failures = 2;
  inj.err = EBUSY;
  inj.fails = [&](const Event& e) {
    if (e.call != Call::rename) return false;
    if (e.about == "scene") return scene_failed = true;
    return scene_failed && e.about == "kameras";  // the way back
  };
  base::ReplaceResult r;
  {
    Injected in(&inj);
    r = base::replace_file_pair(dir.file("scene"), kNew1, dir.file("kameras"), kNew2);
  }
  ASSERT_EQ(inj.failures, 0) << "both renames were tried";
  EXPECT_EQ(r.error, ReplaceError::rename_failed);
  EXPECT_EQ(dir.read("scene"), kOld1);
  bool old_second_kept = false;
  for (const std::string& name : velmo::test::dir_entries(dir.path()))
    if (dir.read(name) == kOld2) old_second_kept = true;
  EXPECT_TRUE(old_second_kept) << "the only copy of the old second file was removed";
}

// A successful save: each file's bytes are on the disk before it takes its name, and the
// directory is synced after the last name was given. Writes cut short are continued.
TEST(ReplaceFailure, TheDataReachTheDiskBeforeTheNameAndTheNameAfter) {
  struct Form {
    const char* name;
    std::function<base::ReplaceResult(const TempDir&)> save;
    std::vector<std::pair<std::string, std::string>> files;  // name, content
  } forms[] = {
      {"single file", [](const TempDir& d) { return base::replace_file(d.file("scene"), kNew1); },
       {{"scene", kNew1}}},
      {"pair",
       [](const TempDir& d) { return base::replace_file_pair(d.file("scene"), kNew1, d.file("kameras"), kNew2); },
       {{"scene", kNew1}, {"kameras", kNew2}}},
  };
  for (const Form& form : forms) {
    SCOPED_TRACE(form.name);
    TempDir dir;
    ASSERT_TRUE(dir.write("scene", kOld1));
    ASSERT_TRUE(dir.write("kameras", kOld2));
    Injection inj;
    inj.one_byte_writes = true;
    base::ReplaceResult r;
    {
      Injected in(&inj);
      r = form.save(dir);
    }
    ASSERT_TRUE(r.ok()) << static_cast<int>(r.error);
    auto first = [&](Call c, const std::string& about) {
      for (std::size_t i = 0; i < inj.log.size(); ++i)
        if (inj.log[i].call == c && (about.empty() || inj.log[i].about == about)) return i;
      return inj.log.size();
    };
    std::size_t last_rename = 0;
    for (const auto& [name, content] : form.files) {
      SCOPED_TRACE(name);
      EXPECT_EQ(dir.read(name), content);
      std::size_t synced = first(Call::fsync_file, content), renamed = first(Call::rename, name);
      ASSERT_LT(renamed, inj.log.size()) << "never renamed";
      EXPECT_LT(synced, renamed) << "the file took its name before it reached the disk";
      last_rename = std::max(last_rename, renamed);
    }
    std::size_t dir_synced = first(Call::fsync_dir, "");
    ASSERT_LT(dir_synced, inj.log.size()) << "the directory was never synced";
    EXPECT_GT(dir_synced, last_rename);
  }
}

// A directory that cannot be opened for reading, or a file system that does not sync
// directories, leaves a save that worked a save that worked.
TEST(ReplaceFailure, ADirectoryThatCannotBeSyncedIsNoFailure) {
  const Step steps[] = {
      {"directory not readable", on(Call::open_dir), EACCES, ReplaceError::none, true},
      {"no directory sync on this file system", on(Call::fsync_dir), EINVAL, ReplaceError::none, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    TempDir dir;
    ASSERT_TRUE(dir.write("scene", kOld1));
    Injection inj;
    base::ReplaceResult r = save_failing(step, &inj, [&] { return base::replace_file(dir.file("scene"), kNew1); });
    EXPECT_TRUE(inj.fired);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(dir.read("scene"), kNew1);
    EXPECT_EQ(velmo::test::dir_entries(dir.path()), std::vector<std::string>{"scene"});
  }
}

}  // namespace
