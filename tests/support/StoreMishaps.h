// Ordinary mishaps of a folder that holds a database, made for real where the test may (as root: a tiny tmpfs, a
// read-only bind mount), else as near as a process can come (a file-size limit, folder permissions), and another
// connection holding the file's lock. Each undoes itself.
#pragma once

#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <sys/mount.h>
#endif

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace testing_support {

// Whether this build can make these mishaps for real: not the browser build, which has no mounts, file-size
// limits or locks between connections.
#ifdef __EMSCRIPTEN__
inline constexpr bool kStoreMishapsPossible = false;
inline int mount(const char*, const char*, const char*, unsigned long, const void*) { return -1; }
inline int umount2(const char*, int) { return -1; }
constexpr unsigned long MS_BIND = 0, MS_REMOUNT = 0, MS_RDONLY = 0;
constexpr int MNT_DETACH = 0;
#else
inline constexpr bool kStoreMishapsPossible = true;
#endif

// A folder on a disk with almost no room left: a 1 MiB tmpfs filled to a few KB as root, else a limit on the size
// of every file this process writes. Room() gives the room back.
class FullDisk {
 public:
  // Mounts the small disk over `folder` (as root) with the files it held; they go back when it is done.
  explicit FullDisk(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
    if (::geteuid() != 0) return;
    const std::filesystem::path staged = Staged();
    Move(folder_, staged);
    mounted_ = mount("starwindow-test", folder_.c_str(), "tmpfs", 0, "size=1m") == 0;
    Move(staged, folder_);
  }
  ~FullDisk() {
    Room();
    if (!mounted_) return;
    const std::filesystem::path staged = Staged();
    Move(folder_, staged);
    umount2(folder_.c_str(), MNT_DETACH);
    Move(staged, folder_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  // Leaves about 8 KB free.
  void Fill() {
    if (mounted_) {
      std::ofstream filler(folder_ / "filler", std::ios::binary);
      const std::string block(4096, 'x');
      while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
      }
      filler.close();
      std::filesystem::resize_file(folder_ / "filler", std::filesystem::file_size(folder_ / "filler") - 8192);
      return;
    }
    ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit tight = saved_;
    tight.rlim_cur = 8192;
    limited_ = ::setrlimit(RLIMIT_FSIZE, &tight) == 0;
  }
  void Room() {
    std::error_code ec;
    if (mounted_) std::filesystem::remove(folder_ / "filler", ec);
    if (limited_) ::setrlimit(RLIMIT_FSIZE, &saved_);
    limited_ = false;
  }
  bool real() const { return mounted_; }

 private:
  std::filesystem::path Staged() const { return folder_.string() + ".staged"; }
  // Copies the files of `from` into `to` (made afresh) and empties `from`.
  static void Move(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::create_directories(to, ec);
    for (const auto& e : std::filesystem::directory_iterator(from, ec)) {
      std::filesystem::copy(e.path(), to / e.path().filename(), std::filesystem::copy_options::overwrite_existing, ec);
      std::filesystem::remove_all(e.path(), ec);
    }
    if (from.string().ends_with(".staged")) std::filesystem::remove_all(from, ec);
  }

  std::filesystem::path folder_;
  bool mounted_ = false;
  bool limited_ = false;
  rlimit saved_{};
};

// A folder nothing can be written to: a read-only bind mount of itself as root, else no write permission.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    if (::geteuid() == 0) {
      mounted_ = mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                 mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    } else {
      std::filesystem::permissions(folder_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
  }
  ~ReadOnlyFolder() { Writable(); }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
  void Writable() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    mounted_ = false;
    std::error_code ec;
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ec);
  }
  // Whether writing there is really refused (not so for root without a mount).
  bool refused() const { return ::access(folder_.c_str(), W_OK) != 0; }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
};

// Another connection that holds the file's write lock, or with `exclusive` the whole file, so that no one else
// can even read it, until Release.
class HeldLock {
 public:
  HeldLock(const std::filesystem::path& file, bool exclusive) {
    sqlite3_open(file.c_str(), &db_);
    if (exclusive) sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    held_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) ==
            SQLITE_OK;
  }
  ~HeldLock() { Release(); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  void Release() {
    if (!db_) return;
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }
  bool held() const { return held_; }

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};

}  // namespace testing_support
