// Replacing a file with POSIX calls, safely in a folder that others may
// write to. The path is walked one name at a time from an open folder, and a
// link on it is followed only where Linux's fs.protected_symlinks would
// follow it, whether or not the system enforces that: so a link that another
// user planted in a shared folder such as /tmp sends our content nowhere.
// The new content goes to a file of our own beside the old one: created
// exclusively under a name chosen at random, never through a link, given the
// old file's owner and mode before any byte is written, flushed, renamed over
// the old file, and the folder flushed where it can be. Where the folder
// takes no new file, or the old owner cannot be given back, the file itself
// is rewritten instead, which keeps its owner, and its old content written
// back when that fails.
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "file_store.h"

namespace {

// A descriptor, closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Holds `fd` instead, closing the one held.
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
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

// Opens a folder, never through a link. One we may pass through but not
// read (mode --x) is opened for that alone, where the system can.
int open_folder(int at, const char* name) {
  constexpr int flags = O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  const int fd = ::openat(at, name, O_RDONLY | flags);
#if defined(O_SEARCH)
  if (fd < 0 && errno == EACCES) return ::openat(at, name, O_SEARCH | flags);
#elif defined(O_PATH)
  if (fd < 0 && errno == EACCES) return ::openat(at, name, O_PATH | flags);
#endif
  return fd;
}

// The names of a path, in order; empty ones and "." are none.
std::vector<std::string> names_of(std::string_view path) {
  std::vector<std::string> names;
  while (!path.empty()) {
    const std::size_t slash = std::min(path.find('/'), path.size());
    const std::string_view name = path.substr(0, slash);
    if (!name.empty() && name != ".") names.emplace_back(name);
    path.remove_prefix(std::min(slash + 1, path.size()));
  }
  return names;
}

// Whether fs.protected_symlinks lets a link be followed: always, unless it
// lies in a sticky, world-writable folder and is owned by neither the user
// who follows it nor the folder's owner.
bool may_follow(const struct stat& folder, const struct stat& link) {
  constexpr mode_t shared = S_ISVTX | S_IWOTH;
  return link.st_uid == ::geteuid() || (folder.st_mode & shared) != shared ||
         link.st_uid == folder.st_uid;
}

// What the link `name` in the folder holds.
std::optional<std::string> link_text(int folder, const std::string& name, off_t size) {
  std::string text(static_cast<std::size_t>(std::max<off_t>(size, 0)) + 1, '\0');
  while (true) {
    const ssize_t length = ::readlinkat(folder, name.c_str(), text.data(), text.size());
    if (length < 0) return std::nullopt;
    if (static_cast<std::size_t>(length) < text.size()) {
      text.resize(static_cast<std::size_t>(length));
      return text;
    }
    text.resize(text.size() * 2);  // it grew since it was looked at
  }
}

// Where a write goes: an open folder, and a name in it that was no link
// when it was looked at, or was absent.
struct Place {
  Descriptor folder;
  std::string name;
};

constexpr int k_max_links = 40;  // as Linux follows on one path

// Walks `path` as the system does, following the links that may be followed
// (see may_follow); nothing when a link may not be, or the walk fails. A
// link is looked at, then read by its name: where some links are refused (a
// sticky folder), only its owner, the folder's owner or root could swap it
// between the two, and theirs are followed anyway.
std::optional<Place> resolve(const std::string& path) {
  if (path.empty()) return std::nullopt;
  Descriptor folder(open_folder(AT_FDCWD, path.front() == '/' ? "/" : "."));
  std::vector<std::string> pending = names_of(path);  // the next name last
  std::reverse(pending.begin(), pending.end());
  int links = 0;
  while (!pending.empty() && folder.valid()) {
    std::string name = std::move(pending.back());
    pending.pop_back();
    struct stat entry {};
    if (::fstatat(folder.get(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
      // Only the file itself may be absent: it is then made.
      if (errno != ENOENT || !pending.empty()) return std::nullopt;
      return Place{std::move(folder), std::move(name)};
    }
    if (S_ISLNK(entry.st_mode)) {
      struct stat here {};
      if (++links > k_max_links || ::fstat(folder.get(), &here) != 0 || !may_follow(here, entry))
        return std::nullopt;
      const auto text = link_text(folder.get(), name, entry.st_size);
      if (!text || text->empty()) return std::nullopt;
      const std::vector<std::string> names = names_of(*text);
      pending.insert(pending.end(), names.rbegin(), names.rend());
      if (text->front() == '/') folder.reset(open_folder(AT_FDCWD, "/"));
      continue;
    }
    if (pending.empty()) return Place{std::move(folder), std::move(name)};
    folder.reset(open_folder(folder.get(), name.c_str()));
  }
  return std::nullopt;  // a folder that would not open, or a path that names one
}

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

constexpr int k_attempts = 16;

// The random bits of each name tried for a file of ours.
using NameBits = std::array<std::uint32_t, 2 * k_attempts>;

// From the system's random source, in one call; false when it gives none.
bool draw_random(const FileStoreCalls& calls, NameBits& bits) {
  ssize_t got = 0;
  do {
    got = calls.getrandom(bits.data(), sizeof bits, 0);
  } while (got < 0 && errno == EINTR);
  return got == static_cast<ssize_t>(sizeof bits);
}

// Creates a file of ours beside `name` in the folder, under a name made of
// `bits`: an existing name, a link or not, is never opened. -1 with errno
// set when the folder refuses it.
int create_beside(int folder, const std::string& name, mode_t mode, const NameBits& bits,
                  std::string& created) {
  for (int attempt = 0; attempt < k_attempts; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08x%08x.tmp", static_cast<unsigned>(bits[2 * attempt]),
                  static_cast<unsigned>(bits[2 * attempt + 1]));
    created = name + suffix;
    const int fd = ::openat(folder, created.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The whole content of the open file; nothing when it cannot be read.
std::optional<std::string> read_whole(int fd, off_t size) {
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got =
        ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return std::nullopt;
    done += static_cast<std::size_t>(got);
  }
  return bytes;
}

// Rewrites the open file from its start. Room for a longer content is
// reserved first, so that a size limit or a full disk refuses it while the
// old content is still whole. A write that fails after that (a size limit
// below the old size, a disk error) is undone: the old content is written
// back, and the file given its old size.
bool rewrite_in_place(const FileStoreCalls& calls, int fd, const std::string& bytes) {
  struct stat before {};
  if (::fstat(fd, &before) != 0) return false;
  const auto old = read_whole(fd, before.st_size);
  if (!old) return false;
  const auto size = static_cast<off_t>(bytes.size());
  if (size > before.st_size && ::posix_fallocate(fd, 0, size) != 0) {
    // A reservation cut short may have grown the file: give it its size back.
    struct stat now {};
    if (::fstat(fd, &now) == 0 && now.st_size != before.st_size) {
      [[maybe_unused]] const int restored = ::ftruncate(fd, before.st_size);
    }
    return false;
  }
  if (write_from_start(fd, bytes) && ::ftruncate(fd, size) == 0 && calls.fsync(fd) == 0)
    return true;
  write_from_start(fd, *old);
  [[maybe_unused]] const int restored = ::ftruncate(fd, before.st_size);
  calls.fsync(fd);
  return false;
}

}  // namespace

const FileStoreCalls& system_file_store_calls() {
  static const FileStoreCalls calls{::fsync, ::getrandom};
  return calls;
}

bool store_whole_file(const std::string& path, const std::string& bytes) {
  return store_whole_file(path, bytes, system_file_store_calls());
}

bool store_whole_file(const std::string& path, const std::string& bytes,
                      const FileStoreCalls& calls) {
  const FileSizeSignalIgnored quiet_size_limit;
  const auto place = resolve(path);
  if (!place) return false;
  // The folder, open to be read or only passed through: it takes the new
  // file and the rename.
  const int folder = place->folder.get();
  const char* name = place->name.c_str();

  // The old file, open for update, never through a link: one that cannot be
  // is refused. It is what is rewritten when it cannot be replaced.
  Descriptor file(::openat(folder, name, O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat old {};
  if (!file.valid() && errno != ENOENT) return false;
  const bool exists = file.valid();
  if (exists && (::fstat(file.get(), &old) != 0 || !S_ISREG(old.st_mode))) return false;

  // Without random names, no file of ours: the save is refused.
  NameBits bits{};
  if (!draw_random(calls, bits)) return false;
  std::string temporary;
  // A new file is made with the usual mode (0666 less the umask); a
  // replacement is made private, then given the old file's owner and mode.
  Descriptor out(create_beside(folder, place->name, exists ? 0600 : 0666, bits, temporary));
  if (!out.valid())
    return exists && refuses_new_files(errno) && rewrite_in_place(calls, file.get(), bytes);
  if (exists && (::fchown(out.get(), old.st_uid, old.st_gid) != 0 ||
                 ::fchmod(out.get(), old.st_mode & 07777) != 0)) {
    // Another user's file, which we may write but not give away.
    ::unlinkat(folder, temporary.c_str(), 0);
    return rewrite_in_place(calls, file.get(), bytes);
  }
  if (!write_from_start(out.get(), bytes) || calls.fsync(out.get()) != 0 || !out.close() ||
      ::renameat(folder, temporary.c_str(), folder, name) != 0) {
    ::unlinkat(folder, temporary.c_str(), 0);
    return false;
  }
  // The new file is in place: a folder that cannot be flushed (one opened
  // only to be passed through, a file system that cannot, a disk error)
  // leaves it there all the same.
  calls.fsync(folder);
  return true;
}
