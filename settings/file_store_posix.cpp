// Replacing a file with POSIX calls, safely in a folder that others may
// write to. The new content goes to a file of our own beside the old one:
// created exclusively under a name chosen at random, never through a link,
// given the old file's owner and mode before any byte is written, flushed,
// renamed over the old file, and the folder flushed. Where the folder takes
// no new file, or the old owner cannot be given back, the file itself is
// rewritten instead, which keeps its owner.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <utility>

#include "file_store.h"

namespace {

// A descriptor, closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes it now; false when the close reports an error of a delayed write.
  bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};

// While it lives, a write past the file-size limit (RLIMIT_FSIZE) fails
// with EFBIG, as any refused write, instead of raising SIGXFSZ, whose default
// action ends the process. The disposition before it is given back after.
class FileSizeSignalIgnored {
 public:
  FileSizeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    saved_ = ::sigaction(SIGXFSZ, &ignore, &before_) == 0;
  }
  ~FileSizeSignalIgnored() {
    if (saved_) ::sigaction(SIGXFSZ, &before_, nullptr);
  }
  FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
  FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

 private:
  struct sigaction before_ {};
  bool saved_ = false;
};

bool write_from_start(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// The errors of a folder that takes no new file, though its files may be
// writable.
bool refuses_new_files(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Creates a file of ours beside `name` in the folder, under a name chosen at
// random: an existing name, a link or not, is never opened. -1 with errno
// set when the folder refuses it.
int create_beside(int folder, const std::string& name, mode_t mode, std::string& created) {
  std::random_device random;
  for (int attempt = 0; attempt < 16; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08x%08x.tmp", random(), random());
    created = name + suffix;
    const int fd = ::openat(folder, created.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Rewrites the open file from its start. Room for a longer content is
// reserved first, so that a size limit or a full disk refuses it while the
// old content is still whole.
bool rewrite_in_place(int fd, const std::string& bytes) {
  struct stat before {};
  if (::fstat(fd, &before) != 0) return false;
  const auto size = static_cast<off_t>(bytes.size());
  if (size > before.st_size && ::posix_fallocate(fd, 0, size) != 0) {
    // A reservation cut short may have grown the file: give it its size back.
    struct stat now {};
    if (::fstat(fd, &now) == 0 && now.st_size != before.st_size) {
      [[maybe_unused]] const int restored = ::ftruncate(fd, before.st_size);
    }
    return false;
  }
  return write_from_start(fd, bytes) && ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0;
}

}  // namespace

bool store_whole_file(const std::string& path, const std::string& bytes) {
  namespace fs = std::filesystem;
  const FileSizeSignalIgnored quiet_size_limit;
  const auto found = write_target(path);
  if (!found) return false;
  const fs::path target = *found;
  const std::string name = target.filename().string();
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

  // The old file, open for update: one that cannot be is refused. It is what
  // is rewritten when it cannot be replaced.
  Descriptor file(::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat old {};
  if (!file.valid() && errno != ENOENT) return false;
  const bool exists = file.valid();
  if (exists && (::fstat(file.get(), &old) != 0 || !S_ISREG(old.st_mode))) return false;

  const Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  std::string temporary;
  // A new file is made with the usual mode (0666 less the umask); a
  // replacement is made private, then given the old file's owner and mode.
  Descriptor out(dir.valid() ? create_beside(dir.get(), name, exists ? 0600 : 0666, temporary)
                             : -1);
  if (!out.valid())
    return exists && refuses_new_files(errno) && rewrite_in_place(file.get(), bytes);
  if (exists && (::fchown(out.get(), old.st_uid, old.st_gid) != 0 ||
                 ::fchmod(out.get(), old.st_mode & 07777) != 0)) {
    // Another user's file, which we may write but not give away.
    ::unlinkat(dir.get(), temporary.c_str(), 0);
    return rewrite_in_place(file.get(), bytes);
  }
  if (!write_from_start(out.get(), bytes) || ::fsync(out.get()) != 0 || !out.close() ||
      ::renameat(dir.get(), temporary.c_str(), dir.get(), name.c_str()) != 0) {
    ::unlinkat(dir.get(), temporary.c_str(), 0);
    return false;
  }
  // A file system that cannot flush a folder has the file in place all the
  // same.
  return ::fsync(dir.get()) == 0 || errno == EINVAL || errno == ENOTSUP;
}
