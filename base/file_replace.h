// Replacing a file's contents so that a reader sees the old file or the complete new one, never a part.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace base {

// Why a replacement did not happen. Every writer of the suite follows one rule:
//  - a symbolic link is followed to the file it finally names; that file is replaced and the
//    link stays a link (a link to a file that does not exist yet creates that file);
//  - a regular file is replaced through a temporary file in the same directory: every write is
//    checked, the data reach the disk (fsync) and only then the temporary takes the name,
//    whereupon the directory is synced so that the new name survives a crash too;
//    the new file keeps the old one's mode and, as far as the caller may give it, its owner;
//    a new file gets the mode a plain create gives (0666 less the umask);
//  - a character device (a terminal, /dev/null) is written in place, every write checked;
//  - a directory, FIFO, socket or block device is refused without opening it (so a FIFO
//    without a reader never blocks the caller);
//  - an existing file the caller may not write (what access(2) says for the effective user:
//    root may, as open(2) would let it) is refused, although renaming over it would work;
//  - a file-size limit (RLIMIT_FSIZE) makes the write fail with EFBIG instead of killing the
//    process with SIGXFSZ;
//  - SIGTERM, SIGINT or SIGHUP during a replacement stop it before a name is given (a pair
//    once begun is finished), and end the program once the temporary files are removed
//    (base/program_signals.h): the old file stays, nothing is left behind;
//  - on every failure the temporary file is removed and the old file is as it was.
enum class ReplaceError {
  none,
  is_directory,    // the name is a directory
  not_a_file,      // a FIFO, socket or block device
  not_writable,    // an existing file the caller may not write (or on a read-only file system)
  cannot_create,   // the temporary file (or the device) cannot be opened: no such directory,
                   // a directory the caller may not write, a loop of links
  write_failed,    // a write, flush, fsync or close failed (full disk, size limit, I/O error),
                   // or the content writer gave up; also the directory's fsync after the
                   // rename, when the new file stands complete but may not survive a crash
  rename_failed,   // the finished temporary file could not take the name
};

struct ReplaceResult {
  ReplaceError error = ReplaceError::none;
  int error_number = 0;  // errno of the failing call where there was one
  bool ok() const { return error == ReplaceError::none; }
  explicit operator bool() const { return ok(); }
};

// Writes the whole content to a stdio stream; false when it cannot produce its content.
// Stream errors need not be reported: the stream's error flag, the flush and the close are
// checked after it returns.
using ContentWriter = std::function<bool(std::FILE*)>;

// Replaces the file name with content by the rule above.
ReplaceResult replace_file(const std::string& name, std::string_view content);
// The same with the content produced by write.
ReplaceResult replace_file_with(const std::string& name, const ContentWriter& write);

// Replaces two files so that both change or neither does (as far as a file system allows:
// the old second file stays reachable under a temporary name until the first rename has
// worked, and is put back when it fails; no temporary file stays). Both names must be
// regular files or absent; anything else (a device included) refuses the pair before anything is written.
ReplaceResult replace_file_pair(const std::string& name1, std::string_view content1,
                                const std::string& name2, std::string_view content2);

}  // namespace base
