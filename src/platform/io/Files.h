#pragma once
// Files and folders: the per-user data folder, the packaged asset tree, folder
// listing, creation, renaming, atomic writes, the freedesktop trash, and the one
// check for names that become file or folder names.
#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stratum {

// Per-user data folder: --data-dir (set_data_dir_override), else $STRATUM_DATA_DIR,
// else $XDG_DATA_HOME/stratum (when absolute), else ~/.local/share/stratum. Created
// on use.
std::string data_dir();
void set_data_dir_override(const std::string& path);  // from the --data-dir flag
// Packaged asset tree: $STRATUM_ASSETS_DIR, else <executable dir>/Assets.
std::string assets_dir();
void set_assets_dir_override(const std::string& path);
std::string asset_path(std::string_view rel);  // assets_dir() + "/" + rel

// Entries of a folder (names only), ascending byte order; empty on failure.
std::vector<std::string> list_dir(const std::string& path, bool dirs = true, bool files = true);
// Creates the folder and its missing parents; true when it stands afterwards.
bool make_dirs(const std::string& path);
// Renames a file or folder; never replaces an existing `to` (false then).
bool rename_path(const std::string& from, const std::string& to);
bool file_exists(const std::string& path);  // a regular file (links followed)
bool dir_exists(const std::string& path);
// Reads a whole regular file; false (out untouched) when it is missing, is no
// regular file, cannot be read or is larger than max_bytes.
bool read_file(const std::string& path, std::string& out, std::size_t max_bytes = 256u << 20);
// Temporary file in the same folder, flushed, then renamed over path. The
// temporary is named ".<name>.tmp.<pid>.<n>", so a listing that looks for the
// real names never takes it for one.
bool write_file_atomic(const std::string& path, std::string_view bytes);
// Moves a file or folder to the user's trash ($XDG_DATA_HOME/Trash: files/ +
// info/<name>.trashinfo, a numbered name when taken). False, and nothing moved,
// when the path is missing or lies on another file system than the trash.
bool move_to_trash(const std::string& path);
// Keeps a file that could not be read: renames it beside itself to
// "<name>.damaged-<yyyy-mm-dd-hhmmss>" (local time; ".2", ".3"... when that name is
// taken), so whatever writes `path` next cannot destroy it. Never replaces an
// existing file. Gives the new path, or nothing when the file is missing or the
// rename failed.
std::optional<std::string> set_aside_damaged_file(const std::string& path);

// The shared check for any name that becomes a file or folder name: refuses the
// empty name, "." and "..", a leading dot, '/' and '\\', NUL and control
// characters, and names longer than 255 bytes.
// Control characters are the C0 range, DEL and the C1 range (U+0080..U+009F).
bool is_safe_file_name(std::string_view name);

namespace detail {
// Test hook of write_file_atomic: called once the temporary is written and
// flushed, just before the rename. Returning false stops the write there, as a
// crash would: the temporary stays behind, the old file is untouched and the
// write reports false.
using BeforeRenameHook = bool (*)(const std::string& temp_path, const std::string& final_path);
extern std::atomic<BeforeRenameHook> before_rename_hook;
}  // namespace detail

}  // namespace stratum
