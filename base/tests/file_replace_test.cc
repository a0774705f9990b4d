// Tests of the file replacement: every trap refused or reported with the old file intact, the passages that must work.
#include "base/file_replace.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/file_traps.h"
#include "tests/support/outside.h"

namespace {

using base::ReplaceError;
using velmo::test::FileTrap;
using velmo::test::TempDir;
using velmo::test::TrappedFile;

// Longer than any trap's size limit.
const std::string kNew = "new content that is longer than the size limit of the trap\n";

// A file that is missing or cannot be opened reads as "", just like an empty one, so a comparison
// with non-empty text also proves that the file is there. Binary mode and the stream buffer pass
// NUL bytes and newlines through as they are.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The unnamed stream is destroyed at the end of its statement, so the content is flushed and
// closed before chmod may take the write permission away (0444). chmod sets the mode exactly,
// where creation alone would be cut down by the umask. A failed ASSERT leaves only this helper;
// the calling test runs on.
void write_file(const std::string& path, const std::string& content, mode_t mode = 0644) {
  std::ofstream(path, std::ios::binary) << content;
  ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

// stat follows links, so a link gives the mode of its target. A failed stat gives 07777, a mode
// none of the tests expects, so it shows up as a mismatch.
mode_t mode_of(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777;
}

// What each trap must be reported as.
ReplaceError expected_error(FileTrap trap) {
  // Without a default case the compiler can warn when a trap is added to the enum but not here. A
  // trap that did slip through would be expected to succeed.
  switch (trap) {
    case FileTrap::full_disk:
    case FileTrap::size_limit: return ReplaceError::write_failed;
    case FileTrap::read_only_file:
    case FileTrap::link_to_read_only: return ReplaceError::not_writable;
    case FileTrap::read_only_directory: return ReplaceError::cannot_create;
    case FileTrap::directory_in_the_way: return ReplaceError::is_directory;
    case FileTrap::fifo:
    case FileTrap::socket: return ReplaceError::not_a_file;
  }
  return ReplaceError::none;
}

class ReplaceTrap : public testing::TestWithParam<FileTrap> {};

// Both forms run against the same trap, which works only because each round ends by checking that
// the trap is untouched. The error travels out of trap.run as an int, hence the casts on both
// sides of the comparison.
TEST_P(ReplaceTrap, RefusedOrReportedWithTheOldFileIntact) {
  TempDir dir;
  TrappedFile trap(dir.path(), "target", GetParam());
  ASSERT_EQ(trap.error(), "");
  const std::string path = trap.path();
  struct Form {
    const char* name;
    std::function<base::ReplaceResult()> save;
  } forms[] = {
      {"text", [&] { return base::replace_file(path, kNew); }},
      {"stream", [&] {
         // fputs may do no more than fill the stream's buffer and report success, so an error such
         // as a full disk can surface as late as the flush. The expected write_failed covers that
         // moment too.
         return base::replace_file_with(path, [](std::FILE* f) { return std::fputs(kNew.c_str(), f) >= 0; });
       }},
  };
  for (const Form& form : forms) {
    SCOPED_TRACE(form.name);
    velmo::test::ChildOutcome c = trap.run([&] { return static_cast<int>(form.save().error); });
    if (c.no_privileges_to_drop) GTEST_SKIP() << "cannot become nobody";
    EXPECT_TRUE(velmo::test::ended_with(c, static_cast<int>(expected_error(GetParam()))));
    trap.expect_untouched();
  }
}

TEST_P(ReplaceTrap, APairChangesNeitherFile) {
  // The trap on either name: the other file keeps its old content too.
  for (bool trap_first : {true, false}) {
    SCOPED_TRACE(trap_first ? "trap on the first name" : "trap on the second name");
    TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);  // reachable for a save as nobody
    // Mode 0666 lets an unprivileged save write this file, so a refusal can come only from the
    // trap on the other name.
    write_file(dir.file("other"), "old other\n", 0666);
    TrappedFile trap(dir.path(), "target", GetParam());
    ASSERT_EQ(trap.error(), "");
    std::string first = trap_first ? trap.path() : dir.file("other");
    std::string second = trap_first ? dir.file("other") : trap.path();
    velmo::test::ChildOutcome c =
        trap.run([&] { return static_cast<int>(base::replace_file_pair(first, kNew, second, kNew).error); });
    if (c.no_privileges_to_drop) GTEST_SKIP() << "cannot become nobody";
    // A device cannot take part in a pair (nothing about writing it in place is atomic).
    ReplaceError want = GetParam() == FileTrap::full_disk ? ReplaceError::not_a_file : expected_error(GetParam());
    EXPECT_TRUE(velmo::test::ended_with(c, static_cast<int>(want)));
    EXPECT_EQ(read_file(dir.file("other")), "old other\n");
    trap.expect_untouched();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTrap, ReplaceTrap, testing::ValuesIn(velmo::test::all_file_traps()),
                         velmo::test::FileTrapName());

TEST(Replace, NewAndOldFilesGetTheirModes) {
  TempDir dir;
  // A new file: what a plain create gives under the umask.
  for (mode_t mask : {022u, 077u, 002u}) {
    // The mask goes into the name in decimal: 022 gives "neu18", 077 "neu63" and 002 "neu2". No
    // round therefore meets a file left by an earlier one.
    std::string name = dir.file("neu" + std::to_string(mask));
    // The umask belongs to the whole process. It is put back before the first assertion, which
    // could otherwise leave the test with the mask still changed.
    mode_t old = umask(mask);
    base::ReplaceResult r = base::replace_file(name, kNew);
    umask(old);
    ASSERT_TRUE(r.ok());
    // Worked through: 0666 & ~022 is 0644, with 077 it is 0600, and with 002 it is 0664.
    EXPECT_EQ(mode_of(name), 0666 & ~mask) << "umask " << mask;
    EXPECT_EQ(read_file(name), kNew);
  }
  // An old file keeps its mode, also a private one.
  for (mode_t mode : {0600u, 0640u, 0604u, 0666u}) {
    std::string name = dir.file("alt" + std::to_string(mode));
    write_file(name, "alt\n", mode);
    ASSERT_TRUE(base::replace_file(name, kNew).ok());
    EXPECT_EQ(mode_of(name), mode);
    EXPECT_EQ(read_file(name), kNew);
  }
  // Three new files and four old ones make the seven entries; one more would be a leftover.
  EXPECT_EQ(velmo::test::dir_entries(dir.path()).size(), 7u) << "no temporary file left";
}

TEST(Replace, ThroughLinksTheLinkStays) {
  TempDir dir;
  ASSERT_EQ(mkdir(dir.file("sub").c_str(), 0755), 0);
  write_file(dir.file("sub/real"), "alt\n", 0600);
  ASSERT_EQ(symlink("sub/real", dir.file("link").c_str()), 0);          // relative
  ASSERT_EQ(symlink(dir.file("link").c_str(), dir.file("link2").c_str()), 0);  // a link to a link
  ASSERT_EQ(symlink("sub/noch-nicht", dir.file("dangling").c_str()), 0);
  // symlink does not look at its target, so the loop can be built one link at a time, the first
  // pointing to a name that does not exist yet.
  ASSERT_EQ(symlink("loop2", dir.file("loop1").c_str()), 0);
  ASSERT_EQ(symlink("loop1", dir.file("loop2").c_str()), 0);

  ASSERT_TRUE(base::replace_file(dir.file("link2"), kNew).ok());
  EXPECT_EQ(read_file(dir.file("sub/real")), kNew);
  EXPECT_EQ(mode_of(dir.file("sub/real")), 0600u);
  // readlink writes no terminating NUL. The zeroed buffer, offered one byte short, keeps the text
  // terminated.
  char buf[256] = {};
  ASSERT_GT(readlink(dir.file("link").c_str(), buf, sizeof buf - 1), 0);
  EXPECT_STREQ(buf, "sub/real");
  // A link to a file that does not exist yet creates that file.
  ASSERT_TRUE(base::replace_file(dir.file("dangling"), "neu\n").ok());
  EXPECT_EQ(read_file(dir.file("sub/noch-nicht")), "neu\n");
  struct stat st;
  // lstat looks at the link itself; stat would follow it and report the new regular file.
  ASSERT_EQ(lstat(dir.file("dangling").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  // A loop of links is reported, nothing is created.
  base::ReplaceResult r = base::replace_file(dir.file("loop1"), kNew);
  EXPECT_EQ(r.error, ReplaceError::cannot_create);
  EXPECT_EQ(r.error_number, ELOOP);
  EXPECT_EQ(velmo::test::dir_entries(dir.path()),
            (std::vector<std::string>{"dangling", "link", "link2", "loop1", "loop2", "sub"}));
  // The real file's directory is checked as well, since a temporary may be made beside the link's
  // target instead of beside the link.
  EXPECT_EQ(velmo::test::dir_entries(dir.file("sub")), (std::vector<std::string>{"noch-nicht", "real"}));
}

TEST(Replace, ACharacterDeviceIsWrittenInPlace) {
  TempDir dir;
  ASSERT_EQ(symlink("/dev/null", dir.file("null").c_str()), 0);
  EXPECT_TRUE(base::replace_file(dir.file("null"), kNew).ok());
  char buf[64] = {};
  ASSERT_GT(readlink(dir.file("null").c_str(), buf, sizeof buf - 1), 0);
  EXPECT_STREQ(buf, "/dev/null");
  struct stat st;
  // A rename onto the device's name, which root could do, would leave a regular file here. On
  // Linux the null device is character device 1, 3.
  ASSERT_EQ(stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_EQ(major(st.st_rdev), 1u);
  EXPECT_EQ(minor(st.st_rdev), 3u);
  // A pair cannot include a device: nothing would be atomic about it.
  write_file(dir.file("scene"), "alt\n");
  EXPECT_EQ(base::replace_file_pair(dir.file("scene"), kNew, dir.file("null"), kNew).error,
            ReplaceError::not_a_file);
  EXPECT_EQ(read_file(dir.file("scene")), "alt\n");
  EXPECT_EQ(velmo::test::dir_entries(dir.path()), (std::vector<std::string>{"null", "scene"}));
}

TEST(Replace, AWriterThatGivesUpChangesNothing) {
  TempDir dir;
  write_file(dir.file("bild"), "alt\n");
  base::ReplaceResult r = base::replace_file_with(dir.file("bild"), [](std::FILE* f) {
    // The write itself succeeds; the false returned afterwards is what must discard the
    // half-written content.
    std::fputs("half", f);
    return false;
  });
  EXPECT_EQ(r.error, ReplaceError::write_failed);
  EXPECT_EQ(read_file(dir.file("bild")), "alt\n");
  EXPECT_EQ(velmo::test::dir_entries(dir.path()), std::vector<std::string>{"bild"});
}

TEST(Replace, LargeContentArrivesWhole) {
  TempDir dir;
  std::string big;
  // Grows past 3 MiB (3145728 bytes) from pieces such as "0\n", "7919 " and "15838 ". The numbers
  // keep rising, so a block lost, repeated or swapped between writes would show in the comparison.
  for (unsigned long i = 0; big.size() < (3u << 20); ++i) big += std::to_string(i * 7919) + (i % 13 ? ' ' : '\n');
  // Text after a NUL byte would be missing if the content were handled as a C string anywhere on
  // the way.
  big.push_back('\0');
  big += "after a NUL byte";
  ASSERT_TRUE(base::replace_file(dir.file("gross"), big).ok());
  EXPECT_EQ(read_file(dir.file("gross")), big);
}

TEST(Replace, ASizeLimitLeavesTheSignalStateAsItWas) {
  // In the limited child: the failed write neither kills nor leaves SIGXFSZ pending, and the
  // thread's mask and the handler are the ones from before.
  TempDir dir;
  TrappedFile trap(dir.path(), "target", FileTrap::size_limit);
  ASSERT_EQ(trap.error(), "");
  // The number returned names the check that failed: 1 the error reported, 2 the signal mask, 3 a
  // pending signal, 4 the handler, 5 a handler that ran; 0 means all held.
  velmo::test::ChildOutcome c = trap.run([&] {
    // Static, because a lambda can become a plain function pointer only if it captures nothing;
    // volatile sig_atomic_t is what a handler may portably write.
    static volatile sig_atomic_t handled = 0;
    struct sigaction sa {};
    sa.sa_handler = [](int) { handled = 1; };
    sigaction(SIGXFSZ, &sa, nullptr);
    sigset_t before, after, pending;
    // With a null set the call changes nothing and only reads the mask.
    pthread_sigmask(SIG_SETMASK, nullptr, &before);
    base::ReplaceResult r = base::replace_file(trap.path(), kNew);
    pthread_sigmask(SIG_SETMASK, nullptr, &after);
    sigpending(&pending);
    // A write beyond the process's file size limit raises SIGXFSZ and, if the process survives
    // that, fails with EFBIG.
    if (r.error != ReplaceError::write_failed || r.error_number != EFBIG) return 1;
    if (sigismember(&after, SIGXFSZ) != sigismember(&before, SIGXFSZ)) return 2;
    if (sigismember(&pending, SIGXFSZ)) return 3;
    struct sigaction now {};
    sigaction(SIGXFSZ, nullptr, &now);
    if (now.sa_handler != sa.sa_handler) return 4;
    return handled ? 5 : 0;
  });
  EXPECT_TRUE(velmo::test::ended_with(c, 0));
  trap.expect_untouched();
}

TEST(Replace, RootReplacesAWriteProtectedFileAndItStaysProtected) {
  // The rule is what access(2) says for the effective user: root may write a file whatever
  // its mode bits, as open(2) would let it, so its save goes through.
  if (geteuid() != 0) GTEST_SKIP() << "the rule for root";
  TempDir dir;
  write_file(dir.file("alt"), "alt\n", 0444);
  ASSERT_TRUE(base::replace_file(dir.file("alt"), kNew).ok());
  EXPECT_EQ(read_file(dir.file("alt")), kNew);
  // The replacement must carry the write protection over although root did not need the permission
  // to save.
  EXPECT_EQ(mode_of(dir.file("alt")), 0444u);
}

TEST(Replace, RootKeepsTheOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  TempDir dir;
  write_file(dir.file("alt"), "alt\n", 0640);
  // Root's new files belong to root, so these ids can be found afterwards only if the save hands
  // the owner and group on.
  ASSERT_EQ(chown(dir.file("alt").c_str(), 65534, 65534), 0);
  ASSERT_TRUE(base::replace_file(dir.file("alt"), kNew).ok());
  struct stat st;
  ASSERT_EQ(stat(dir.file("alt").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(Replace, PairReplacesBothAndCreatesMissingOnes) {
  TempDir dir;
  write_file(dir.file("scene"), "alt\n", 0600);
  // One old file and one missing one here; the second call below finds both in place, so both ways
  // through a pair are taken.
  ASSERT_TRUE(base::replace_file_pair(dir.file("scene"), "eins\n", dir.file("scene_kameras"), "zwei\n").ok());
  EXPECT_EQ(read_file(dir.file("scene")), "eins\n");
  EXPECT_EQ(read_file(dir.file("scene_kameras")), "zwei\n");
  EXPECT_EQ(mode_of(dir.file("scene")), 0600u);
  ASSERT_TRUE(base::replace_file_pair(dir.file("scene"), "drei\n", dir.file("scene_kameras"), "vier\n").ok());
  EXPECT_EQ(read_file(dir.file("scene_kameras")), "vier\n");
  // Neither a temporary nor a kept copy of the old second file may remain after two successful
  // saves.
  EXPECT_EQ(velmo::test::dir_entries(dir.path()), (std::vector<std::string>{"scene", "scene_kameras"}));
}

}  // namespace
