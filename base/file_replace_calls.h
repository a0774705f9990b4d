// The system calls the file replacement makes, in one table, so that a test can make any one of them fail.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace base {

// Every call that can fail part-way through a replacement. The programs use the system's own
// calls; a test puts a failing one in to see that the old files stay, no temporary is left and
// the error is reported (a full disk, a failing disk, a rename refused by the file system).
struct FileReplaceCalls {
  int (*open)(const char* path, int flags, mode_t mode);      // the temporary, the directory
  ssize_t (*write)(int fd, const void* data, std::size_t n);  // the content
  int (*fsync)(int fd);                                       // the temporary, then the directory
  int (*rename)(const char* from, const char* to);            // the temporary takes the name
  int (*link)(const char* from, const char* to);              // a pair's old second file kept
};

// The calls of the system.
FileReplaceCalls system_file_replace_calls();

// The table the replacement uses; the system's calls unless a test changed it.
FileReplaceCalls& file_replace_calls();

}  // namespace base
