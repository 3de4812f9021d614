// Our writer in a folder that others may write to, on a file another user
// may own (POSIX): what others left beside the settings file stays as it
// was, nothing of ours is left there, the file keeps its owner and mode, a
// link is followed only where fs.protected_symlinks would follow it, and a
// file-size limit refuses the save without ending the process.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>

#include "error_of.h"
#include "ini_file.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t k_nobody = 65534;
const std::string k_before = "[Window]\r\nTitle=old\r\n[Other]\r\nk=v\r\n";

enum class Outcome { replaced, rewritten_in_place, refused };

struct WriterCase {
  const char* name;
  // Plants what another user left in the folder; sets modes and owners.
  std::function<void(const std::string& folder, const std::string& file)> arrange;
  bool needs_root;    // to give a file another owner
  bool unprivileged;  // as root, the save runs as nobody
  bool cut_short;     // under a file-size limit that the new content exceeds
  Outcome outcome;
};

void PrintTo(const WriterCase& c, std::ostream* out) { *out << c.name; }

void change_mode(const std::string& path, mode_t mode) {
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

void change_owner(const std::string& path, uid_t user) {
  ASSERT_EQ(::chown(path.c_str(), user, user), 0);
}

// A path beside the shared folder, in the test's own folder ("." for that
// folder).
std::string beside(const std::string& folder, const std::string& name) {
  return (fs::path(folder).parent_path() / name).string();
}

// Who saves in a case that runs unprivileged, and their group.
uid_t unprivileged_user() { return ::geteuid() == 0 ? k_nobody : ::geteuid(); }
gid_t unprivileged_group() { return ::geteuid() == 0 ? k_nobody : ::getegid(); }

// Makes `link` a link holding `text`, owned by `owner`.
void make_link(const std::string& text, const std::string& link, uid_t owner) {
  fs::create_symlink(text, link);
  ASSERT_EQ(::lchown(link.c_str(), owner, static_cast<gid_t>(-1)), 0);
}

// Moves the settings file out of the shared folder, to `target`, and leaves
// in its place a link to it owned by `owner`; the shared folder gets `mode`.
void link_from_shared_folder(const std::string& folder, const std::string& file,
                             const std::string& target, uid_t owner, mode_t mode) {
  fs::rename(file, target);
  make_link(target, file, owner);
  change_mode(folder, mode);
}

// The settings file moved to a folder "real", and in its place our link to
// "sticky/sub/Kavul.ini": "sticky" is a sticky, world-writable folder, and
// "sub" in it a link to "real" owned by `owner`.
void link_through_sticky_folder(const std::string& folder, const std::string& file, uid_t owner) {
  const std::string sticky = beside(folder, "sticky");
  fs::create_directory(beside(folder, "real"));
  fs::rename(file, beside(folder, "real/Kavul.ini"));
  fs::create_directory(sticky);
  change_mode(sticky, 01777);
  make_link("../real", sticky + "/sub", owner);
  make_link("../sticky/sub/Kavul.ini", file, ::geteuid());
}

const WriterCase k_cases[] = {
    {"planted_tmp_link_to_another_file",
     [](const std::string& folder, const std::string&) {
       put_file(folder + "/victim.ini", "victim\r\n");
       fs::create_symlink("victim.ini", folder + "/Kavul.ini.tmp");
     },
     false, false, false, Outcome::replaced},
    {"foreign_tmp_file",
     [](const std::string& folder, const std::string&) {
       put_file(folder + "/Kavul.ini.tmp", "theirs\r\n");
     },
     false, false, false, Outcome::replaced},
    {"foreign_tmp_file_save_cut_short",
     [](const std::string& folder, const std::string&) {
       put_file(folder + "/Kavul.ini.tmp", "theirs\r\n");
     },
     false, false, true, Outcome::refused},
    {"tmp_folder",
     [](const std::string& folder, const std::string&) {
       fs::create_directory(folder + "/Kavul.ini.tmp");
     },
     false, false, false, Outcome::replaced},
    {"read_only_folder",
     [](const std::string& folder, const std::string& file) {
       change_mode(file, 0666);
       change_mode(folder, 0555);
     },
     false, true, false, Outcome::rewritten_in_place},
    {"read_only_folder_save_cut_short",
     [](const std::string& folder, const std::string& file) {
       change_mode(file, 0666);
       change_mode(folder, 0555);
     },
     false, true, true, Outcome::refused},
    // A size limit below the old file's size stops a shorter content
    // partway through the rewrite.
    {"read_only_folder_larger_file_save_cut_short",
     [](const std::string& folder, const std::string& file) {
       put_file(file, "[Window]\r\nTitle=" + std::string(20000, 'o') + "\r\n[Other]\r\nk=v\r\n");
       change_mode(file, 0666);
       change_mode(folder, 0555);
     },
     false, true, true, Outcome::refused},
    {"mode_0640", [](const std::string&, const std::string& file) { change_mode(file, 0640); },
     false, false, false, Outcome::replaced},
    {"another_owner",
     [](const std::string&, const std::string& file) {
       change_owner(file, k_nobody);
       change_mode(file, 0640);
     },
     true, false, false, Outcome::replaced},
    {"another_owners_writable_file",
     [](const std::string& folder, const std::string& file) {
       change_mode(file, 0666);
       change_mode(folder, 0777);
     },
     true, true, false, Outcome::rewritten_in_place},
    {"folder_on_the_way_that_the_user_may_pass_but_not_read",
     [](const std::string& folder, const std::string& file) {
       change_owner(file, k_nobody);
       change_mode(folder, 0777);
       change_mode(beside(folder, "."), 0711);
     },
     true, true, false, Outcome::replaced},
    {"folder_that_the_user_may_write_and_pass_but_not_read",
     [](const std::string& folder, const std::string& file) {
       ASSERT_EQ(::chown(file.c_str(), unprivileged_user(), unprivileged_group()), 0);
       change_mode(folder, 0333);
     },
     false, true, false, Outcome::replaced},
    // The settings file is a link, in a shared folder where anyone may plant
    // one: only links the system would follow with fs.protected_symlinks are.
    // As reported: nobody's link to nobody's file, saved by root.
    {"foreign_link_in_sticky_world_writable_folder",
     [](const std::string& folder, const std::string& file) {
       link_from_shared_folder(folder, file, beside(folder, "target.ini"), k_nobody, 01777);
       change_owner(beside(folder, "target.ini"), k_nobody);
     },
     true, false, false, Outcome::refused},
    // As root, the link and the file are nobody's, who saves, in root's folder.
    {"own_link_in_sticky_world_writable_folder",
     [](const std::string& folder, const std::string& file) {
       const std::string elsewhere = beside(folder, "elsewhere");
       fs::create_directory(elsewhere);
       change_mode(elsewhere, 0777);
       link_from_shared_folder(folder, file, elsewhere + "/Kavul.ini", unprivileged_user(), 01777);
       ASSERT_EQ(
           ::chown((elsewhere + "/Kavul.ini").c_str(), unprivileged_user(), unprivileged_group()),
           0);
     },
     false, true, false, Outcome::replaced},
    // As root: root's link in root's folder, saved by nobody.
    {"folder_owners_link_in_sticky_world_writable_folder",
     [](const std::string& folder, const std::string& file) {
       link_from_shared_folder(folder, file, beside(folder, "target.ini"), ::geteuid(), 01777);
       change_mode(beside(folder, "target.ini"), 0666);
     },
     true, true, false, Outcome::rewritten_in_place},
    {"foreign_link_in_world_writable_folder_without_sticky_bit",
     [](const std::string& folder, const std::string& file) {
       link_from_shared_folder(folder, file, beside(folder, "target.ini"), k_nobody, 0777);
     },
     true, false, false, Outcome::replaced},
    {"foreign_link_in_sticky_folder_that_only_its_group_writes",
     [](const std::string& folder, const std::string& file) {
       link_from_shared_folder(folder, file, beside(folder, "target.ini"), k_nobody, 01775);
     },
     true, false, false, Outcome::replaced},
    {"own_link_through_a_foreign_folder_link_in_sticky_world_writable_folder",
     [](const std::string& folder, const std::string& file) {
       link_through_sticky_folder(folder, file, k_nobody);
     },
     true, false, false, Outcome::refused},
    {"own_link_through_an_own_folder_link_in_sticky_world_writable_folder",
     [](const std::string& folder, const std::string& file) {
       link_through_sticky_folder(folder, file, ::geteuid());
     },
     false, false, false, Outcome::replaced},
};

// Saves a title in a child process, as nobody when asked and we are root,
// under a file-size limit of 8 KiB when asked, with SIGXFSZ at its default
// action, which ends the process. 0: saved; 1: refused with the error the
// user sees; 128 + N: ended by signal N.
int save_in_child(const std::string& file, const std::string& title, const WriterCase& c) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (c.unprivileged && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(k_nobody) != 0 || ::setuid(k_nobody) != 0))
      ::_exit(3);
    const rlimit limit{8192, 8192};
    if (std::signal(SIGXFSZ, SIG_DFL) == SIG_ERR ||
        (c.cut_short && ::setrlimit(RLIMIT_FSIZE, &limit) != 0))
      ::_exit(4);
    const std::string error = error_of(
        [&] { TIniFile(file, own_profile_store()).WriteString("Window", "Title", title); });
    if (std::signal(SIGXFSZ, SIG_DFL) != SIG_DFL) ::_exit(5);  // the save gave it back
    ::_exit(error.empty() ? 0 : error == "Unable to write to " + file ? 1 : 2);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct stat stat_of(const std::string& path) {
  struct stat s {};
  EXPECT_EQ(::stat(path.c_str(), &s), 0) << path;
  return s;
}

// Where the settings file points when it is a link; empty when it is none.
std::string link_of(const std::string& file) {
  return fs::is_symlink(file) ? fs::read_symlink(file).string() : "";
}

// Every entry of the folder but the settings file: its kind and its bytes,
// or where it points. Its owner may read it for the while, as a case may
// have taken that away.
std::map<std::string, std::string> others_in(const std::string& folder) {
  const mode_t mode = stat_of(folder).st_mode & 07777;
  change_mode(folder, mode | S_IRUSR);
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name == "Kavul.ini") continue;
    entries[name] = entry.is_symlink()     ? "link to " + fs::read_symlink(entry.path()).string()
                    : entry.is_directory() ? "folder"
                                           : "file " + file_bytes(entry.path().string());
  }
  change_mode(folder, mode);
  return entries;
}

class SharedFolderTest : public ::testing::TestWithParam<WriterCase> {
 protected:
  ~SharedFolderTest() override { ::chmod(folder.c_str(), 0700); }  // so that it can be removed

  TempDir dir;
  std::string folder = dir.file("shared");
  std::string file = folder + "/Kavul.ini";
};

TEST_P(SharedFolderTest, OthersFilesStayAndTheFileKeepsItsOwnerAndMode) {
  const WriterCase& c = GetParam();
  if (c.needs_root && ::geteuid() != 0) GTEST_SKIP() << "needs root to give a file another owner";
  fs::create_directory(folder);
  put_file(file, k_before);
  c.arrange(folder, file);
  const auto others = others_in(folder);
  const std::string old = file_bytes(file);
  const std::string link = link_of(file);
  const struct stat before = stat_of(file);

  const std::string title = c.cut_short ? std::string(10000, 't') : "new";
  EXPECT_EQ(save_in_child(file, title, c), c.outcome == Outcome::refused ? 1 : 0);

  EXPECT_EQ(file_bytes(file), c.outcome == Outcome::refused
                                  ? old
                                  : "[Window]\r\nTitle=" + title + "\r\n[Other]\r\nk=v\r\n");
  const struct stat after = stat_of(file);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
  EXPECT_EQ(after.st_ino != before.st_ino, c.outcome == Outcome::replaced)
      << "replaced rather than rewritten";
  EXPECT_EQ(others_in(folder), others) << "another's files untouched, none of ours left";
  EXPECT_EQ(link_of(file), link) << "a link stays, naming the same file";
}

INSTANTIATE_TEST_SUITE_P(Cases, SharedFolderTest, ::testing::ValuesIn(k_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A new file gets the usual mode: what the umask leaves of 0666.
TEST(SharedFolder, NewFileGetsTheModeTheUmaskLeaves) {
  TempDir dir;
  const std::string file = dir.file("Kavul.ini");
  const mode_t saved = ::umask(027);
  const std::string error =
      error_of([&] { TIniFile(file, own_profile_store()).WriteString("Window", "Title", "t"); });
  ::umask(saved);
  EXPECT_EQ(error, "");
  EXPECT_EQ(stat_of(file).st_mode & 07777, 0640u);
}

// A folder that the user may write and pass but not read takes a new file.
TEST(SharedFolder, NewFileInAFolderTheUserMayWriteAndPassButNotRead) {
  TempDir dir;
  const std::string folder = dir.file("shared");
  fs::create_directory(folder);
  change_mode(folder, 0333);
  const WriterCase c{"", nullptr, false, true, false, Outcome::replaced};
  const int saved = save_in_child(folder + "/Kavul.ini", "t", c);
  change_mode(folder, 0700);
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(file_bytes(folder + "/Kavul.ini"), "[Window]\r\nTitle=t\r\n");
}

}  // namespace
