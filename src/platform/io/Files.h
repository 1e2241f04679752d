#pragma once
// Files and folders: the per-user data folder, the packaged asset tree, folder
// listing, creation, renaming, atomic writes, the freedesktop trash, and the one
// check for names that become file or folder names.
#include <string>
#include <string_view>
#include <vector>

namespace stratum {

// Per-user data folder: --data-dir (set_data_dir_override), else $STRATUM_DATA_DIR,
// else $XDG_DATA_HOME/stratum, else ~/.local/share/stratum. Created on first use.
std::string data_dir();
void set_data_dir_override(const std::string& path);  // from the --data-dir flag
// Packaged asset tree: $STRATUM_ASSETS_DIR, else <executable dir>/Assets.
std::string assets_dir();
void set_assets_dir_override(const std::string& path);
std::string asset_path(std::string_view rel);  // assets_dir() + "/" + rel

// Entries of a folder (names only), ascending byte order; empty on failure.
std::vector<std::string> list_dir(const std::string& path, bool dirs = true, bool files = true);
bool make_dirs(const std::string& path);
bool rename_path(const std::string& from, const std::string& to);
bool file_exists(const std::string& path);
bool dir_exists(const std::string& path);
bool read_file(const std::string& path, std::string& out, std::size_t max_bytes = 256u << 20);
// Temporary file in the same folder, flushed, then renamed over path.
bool write_file_atomic(const std::string& path, std::string_view bytes);
// Moves a file or folder to the user's trash ($XDG_DATA_HOME/Trash: files/ + info/*.trashinfo).
bool move_to_trash(const std::string& path);

// The shared check for any name that becomes a file or folder name: refuses the
// empty name, "." and "..", a leading dot, '/' and '\\', NUL and control
// characters, and names longer than 255 bytes.
bool is_safe_file_name(std::string_view name);

}  // namespace stratum
