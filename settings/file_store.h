// Replacing the whole settings file on disk: one implementation a platform
// family, chosen in CMakeLists.txt.
#pragma once

#include <string>

// Replaces the whole file at `path` with `bytes`, or creates it; false when
// it cannot be written, true once the new content is in place (also where
// the folder cannot be flushed after that). A link keeps pointing at the
// file it names, which gets the new content; a write that fails partway
// leaves the old file whole. The POSIX backend follows a link only where
// Linux's fs.protected_symlinks would, and a file-size limit makes its write
// fail, not end the process. Where it cannot put a new file in the folder,
// or give a new file the old one's owner, it rewrites the file itself and,
// after a failure, writes the old content back: only a crash meanwhile, or
// a failure of that write too, leaves the file cut.
bool store_whole_file(const std::string& path, const std::string& bytes);

#ifndef _WIN32
#include <sys/types.h>

#include <cstddef>

// The calls of the POSIX backend that a test may make fail, with the
// arguments and results of the system calls they are named for.
struct FileStoreCalls {
  int (*fsync)(int fd);
  ssize_t (*getrandom)(void* buffer, std::size_t size, unsigned flags);
};

// The system's own.
const FileStoreCalls& system_file_store_calls();

// The same, through `calls`.
bool store_whole_file(const std::string& path, const std::string& bytes,
                      const FileStoreCalls& calls);
#endif
