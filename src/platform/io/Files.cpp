/*
 * Finds the folders for user data and assets, and reads, lists, replaces, renames and trashes
 * files through POSIX calls and std::filesystem. The folder lookups try an override, then an
 * environment variable, then a default, and the overrides are shared state behind one mutex. A
 * write goes to a temporary beside its target, is flushed, and only then renamed over it, so a
 * reader finds either the old content or the new. Plain renames, the trash and the setting aside
 * of damaged files share one rename that refuses an existing destination; the last two answer a
 * refusal with the next numbered name.
 */
#include "platform/io/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace stratum {

namespace detail {
// Sits outside the unnamed namespace because the header declares it extern. Null, the initial
// value, means no hook.
std::atomic<BeforeRenameHook> before_rename_hook{nullptr};
}  // namespace detail

namespace {

namespace fs = std::filesystem;

// Guards both override strings. Getters copy the string while holding it, so a setter on another
// thread cannot change the text under a reader.
std::mutex g_override_mutex;
std::string g_data_dir_override;
std::string g_assets_dir_override;

// An unset variable and one set to nothing both come back empty, so callers need a single test to
// move on to their next choice.
std::string env_text(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::string(v) : std::string();
}

std::string home_dir() {
    std::string home = env_text("HOME");
    if (!home.empty()) return home;
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buf[4096];
    // pw_dir points into buf, so it must become a std::string before this function returns. Any
    // failure, such as an entry too large for buf, ends in the empty result below.
    if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &found) == 0 && found != nullptr && found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return {};
}

// $XDG_DATA_HOME when it is an absolute path (the XDG rules ignore relative
// ones), else ~/.local/share; empty when no home folder is known.
std::string xdg_data_home() {
    std::string xdg = env_text("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return xdg;
    const std::string home = home_dir();
    return home.empty() ? std::string() : home + "/.local/share";
}

std::string executable_dir() {
    // Worked out once, on the first call, and kept for the life of the process. When the link
    // cannot be read the result is ".", the working folder.
    static const std::string dir = [] {
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (ec || exe.empty()) return std::string(".");
        return exe.parent_path().string();
    }();
    return dir;
}

// write may take fewer bytes than offered, so the loop goes on from where it stopped: if 4 of 10
// bytes are taken, p moves by 4 and left becomes 6. A call interrupted by a signal is repeated,
// and empty input succeeds without a write.
bool write_all(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A rename changes the folder, not the file, so the folder needs its own flush for the new name to
// outlast a power loss. This is best effort: by now the rename has happened, and no failure here
// is reported.
void fsync_dir(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// rename(2) that refuses to replace an existing destination.
int rename_noreplace(const char* from, const char* to) {
    // The kernel checks and renames in one step, so no other process can create the destination in
    // between. Callers read errno after a failure, which is why the fallback sets EEXIST itself.
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system without the flag: check, then rename (racy, but only there).
    struct stat st {};
    // lstat rather than stat, so that a symbolic link with a missing target still counts as an
    // existing destination.
    if (::lstat(to, &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from, to);
}

// Percent-encoding of a path for the trash info file; '/' stays as it is.
std::string url_escape_path(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    for (const char ch : path) {
        // The unsigned value matters for bytes from 0x80 up: as a negative char, c >> 4 would
        // index before the start of hex. A space (0x20) becomes %20, and the two bytes C3 A9
        // become %C3%A9.
        const auto c = static_cast<unsigned char>(ch);
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~' || c == '/';
        if (keep) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0x0f]);
        }
    }
    return out;
}

// Cuts a name to at most n bytes without splitting a UTF-8 sequence.
std::string cut_utf8(const std::string& s, std::size_t n) {
    if (s.size() <= n) return s;
    // s is longer than n here, so s[cut] is a real byte, the first one dropped. While that is a
    // continuation byte (10xxxxxx) the cut moves left. For the bytes 61 C3 A9 and n = 2, s[2] is
    // A9, so cut drops to 1, where C3 starts a character, and only 61 is kept.
    std::size_t cut = n;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xc0) == 0x80) --cut;
    return s.substr(0, cut);
}

std::string deletion_date_now() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // A fixed date in the same format keeps the info file well formed when the local time cannot
    // be worked out.
    if (::localtime_r(&now, &tm) == nullptr) return "1970-01-01T00:00:00";
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    return buf;
}

// Makes one folder with the given mode; true when it stands afterwards.
bool make_dir_mode(const std::string& path, mode_t mode) {
    if (::mkdir(path.c_str(), mode) == 0) return true;
    struct stat st {};
    // errno must be tested before stat, which may overwrite it. A folder that already stood keeps
    // its own mode; the mode passed in applies only to a new one, less the umask.
    return errno == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string data_dir() {
    std::string dir;
    {
        // The lock covers only the copy, so the environment lookups and the folder creation below
        // run without holding it.
        std::lock_guard<std::mutex> lock(g_override_mutex);
        dir = g_data_dir_override;
    }
    if (dir.empty()) dir = env_text("STRATUM_DATA_DIR");
    if (dir.empty()) {
        const std::string base = xdg_data_home();
        dir = base.empty() ? (fs::temp_directory_path().string() + "/stratum-" + std::to_string(getuid()))
                           : base + "/stratum";
    }
    make_dirs(dir);
    return dir;
}

void set_data_dir_override(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_override_mutex);
    g_data_dir_override = path;
}

std::string assets_dir() {
    {
        std::lock_guard<std::mutex> lock(g_override_mutex);
        // The returned copy is built before the lock is released.
        if (!g_assets_dir_override.empty()) return g_assets_dir_override;
    }
    std::string dir = env_text("STRATUM_ASSETS_DIR");
    if (!dir.empty()) return dir;
    return executable_dir() + "/Assets";
}

void set_assets_dir_override(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_override_mutex);
    g_assets_dir_override = path;
}

std::string asset_path(std::string_view rel) {
    std::string out = assets_dir();
    out.push_back('/');
    out.append(rel);
    return out;
}

std::vector<std::string> list_dir(const std::string& path, bool dirs, bool files) {
    std::vector<std::string> out;
    std::error_code ec;
    fs::directory_iterator it(path, ec);
    if (ec) return out;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code type_ec;
        // These tests follow symbolic links, so a link to a folder is listed as a folder. Broken
        // links, pipes and devices match neither test and are left out.
        const bool is_dir = it->is_directory(type_ec);
        const bool is_file = !is_dir && it->is_regular_file(type_ec);
        if ((is_dir && dirs) || (is_file && files)) out.push_back(it->path().filename().string());
    }
    // Directory iteration has no defined order. Sorting compares bytes, so "10" comes before "9"
    // and "B" before "a".
    std::sort(out.begin(), out.end());
    return out;
}

bool make_dirs(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories also returns false when the folder already exists, so the answer comes
    // from looking at the result instead.
    return fs::is_directory(path, ec);
}

bool rename_path(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty()) return false;
    return rename_noreplace(from.c_str(), to.c_str()) == 0;
}

bool file_exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool dir_exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool read_file(const std::string& path, std::string& out, std::size_t max_bytes) {
    if (path.empty()) return false;
    // Non-blocking open: opening a pipe without a writer would wait forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    // Only regular files: a pipe or a device could block or never end.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) > max_bytes) {
        ::close(fd);
        return false;
    }
    // One byte past the expected size shows a file that grew meanwhile.
    std::string buf(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t got = 0;
    bool ok = true;
    for (;;) {
        // A 100-byte file gets a 101-byte buffer: the first read fills 100 and the next returns 0,
        // which ends the loop. A full buffer means the file grew, so it doubles, but never past
        // max_bytes + 1; that one extra byte is enough to prove the file too large.
        if (got == buf.size()) {
            if (got > max_bytes) {
                ok = false;
                break;
            }
            buf.resize(std::min(max_bytes + 1, buf.size() * 2));
        }
        const ssize_t n = ::read(fd, buf.data() + got, buf.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (!ok || got > max_bytes) return false;
    buf.resize(got);
    out.swap(buf);
    return true;
}

bool write_file_atomic(const std::string& path, std::string_view bytes) {
    const fs::path target(path);
    if (path.empty() || !target.has_filename()) return false;
    std::string dir = target.parent_path().string();
    if (dir.empty()) dir = ".";
    // Keep the temporary's name within the 255-byte limit of a name.
    const std::string base = cut_utf8(target.filename().string(), 200);

    // Shared by all threads: with the process id it gives each attempt in this process its own
    // name, even when two threads write the same path.
    static std::atomic<std::uint64_t> counter{0};
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 64 && fd < 0; ++attempt) {
        temp = dir + "/." + base + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
        // O_EXCL refuses a name that exists, such as a temporary left by an earlier process with
        // the same id. The loop then tries the next counter value, while any other error gives up
        // at once.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;

    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on a file with missing content.
    bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
    // close stands first so that it runs even when the write failed. It can also report a late
    // write error, which counts as a failure.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The hook is loaded once into a local, so the pointer tested is the pointer called even if
    // another thread changes it.
    if (const auto hook = detail::before_rename_hook.load(); hook != nullptr && !hook(temp, path)) {
        return false;  // stopped as by a crash: the temporary stays, the old file is whole
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    fsync_dir(dir);
    return true;
}

bool move_to_trash(const std::string& path) {
    struct stat st {};
    // lstat looks at the entry itself, so a symbolic link is trashed as a link, broken or not.
    if (path.empty() || ::lstat(path.c_str(), &st) != 0) return false;
    std::error_code ec;
    // The absolute form serves the info text and the trash name; the move itself uses the path as
    // given. Normalising works on the text alone and resolves "a/../b" to "b" without following
    // links.
    fs::path abs = fs::absolute(path, ec).lexically_normal();
    if (ec) return false;
    if (!abs.has_filename()) abs = abs.parent_path();  // "dir/" names dir
    const std::string name = abs.filename().string();
    // For "/" the parent is "/" again and the name stays empty, so the root folder is refused
    // here.
    if (name.empty() || name == "." || name == "..") return false;

    const std::string data_home = xdg_data_home();
    if (data_home.empty() || !make_dirs(data_home)) return false;
    const std::string trash = data_home + "/Trash";
    if (!make_dir_mode(trash, 0700) || !make_dir_mode(trash + "/files", 0700) ||
        !make_dir_mode(trash + "/info", 0700)) {
        return false;
    }

    // Built once for all attempts, because Path records where the entry came from, not the
    // numbered name it gets in the trash.
    const std::string info_text =
        "[Trash Info]\nPath=" + url_escape_path(abs.string()) + "\nDeletionDate=" + deletion_date_now() + "\n";
    constexpr std::size_t NAME_MAX_BYTES = 255;
    const std::string info_suffix = ".trashinfo";
    for (int n = 1; n < 100000; ++n) {
        const std::string number = n == 1 ? std::string() : "." + std::to_string(n);
        // The info name is the longest one made, so the cut leaves room for its suffix and the
        // number. For n = 2 that is 255 - 10 - 2 = 243 bytes of the original name, followed by
        // ".2".
        const std::string candidate =
            cut_utf8(name, NAME_MAX_BYTES - info_suffix.size() - number.size()) + number;
        const std::string info_path = trash + "/info/" + candidate + info_suffix;
        const std::string file_path = trash + "/files/" + candidate;
        // The info file is made first and exclusively: it reserves the name.
        const int fd = ::open(info_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        const bool written = write_all(fd, info_text);
        const bool closed = ::close(fd) == 0;
        if (!written || !closed) {
            ::unlink(info_path.c_str());
            return false;
        }
        if (rename_noreplace(path.c_str(), file_path.c_str()) == 0) return true;
        // Saved first because unlink may overwrite errno. Removing the info file gives the
        // reserved name back, so no info entry stays behind without its file.
        const int err = errno;
        ::unlink(info_path.c_str());
        // A taken name under files/ without an info file ends up here, and the loop goes on with
        // the next number.
        if (err != EEXIST && err != ENOTEMPTY) return false;  // EXDEV: another file system
    }
    return false;
}

std::optional<std::string> set_aside_damaged_file(const std::string& path) {
    struct stat st {};
    // Folders are refused, and a symbolic link is renamed itself rather than its target.
    if (path.empty() || ::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    char stamp[32] = "1970-01-01-000000";
    if (::localtime_r(&now, &tm) != nullptr) std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &tm);
    const fs::path p(path);
    std::string dir = p.parent_path().string();
    if (!dir.empty()) dir.push_back('/');
    // Keep the new name within the 255-byte limit of a name.
    const std::string base = cut_utf8(p.filename().string(), 200) + ".damaged-" + stamp;
    // The first try has no number and later ones add ".2" to ".999". At most 200 + 9 + 17 + 4 =
    // 230 bytes result, within the limit of a name.
    for (int n = 1; n < 1000; ++n) {
        const std::string candidate = dir + base + (n == 1 ? std::string() : "." + std::to_string(n));
        if (rename_noreplace(path.c_str(), candidate.c_str()) == 0) {
            fsync_dir(dir.empty() ? std::string(".") : dir);
            return candidate;
        }
        // Only a taken name is worth another try; any other error would meet the next candidate
        // too.
        if (errno != EEXIST && errno != ENOTEMPTY) return std::nullopt;
    }
    return std::nullopt;
}

bool is_safe_file_name(std::string_view name) {
    if (name.empty() || name.size() > 255 || name.front() == '.') return false;  // also "." and ".."
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Where char is signed, a byte such as 0xC3 would be negative and fall below 0x20, so
        // without the cast every non-ASCII name would be refused.
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
        // U+0080..U+009F are encoded as C2 80..C2 9F.
        if (c == 0xc2 && i + 1 < name.size()) {
            const auto next = static_cast<unsigned char>(name[i + 1]);
            if (next >= 0x80 && next <= 0x9f) return false;
        }
    }
    return true;
}

}  // namespace stratum
