#pragma once
// WorldCatalog: the worlds of the data folder as the world list sees them:
// the listing, the name checks, creating, the edit panel's settings,
// renaming, deleting to the trash and the decision on entering (convert an
// older world, refuse a newer one, enter an equal one). No widgets: the
// screen calls these and shows what they answer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "world/WorldFiles.h"
#include "world/WorldStore.h"

namespace stratum {

class WorldCatalog {
public:
    struct Entry {
        std::string name;
        std::optional<std::string> last_modified;  // none: the key is absent
        std::optional<std::string> version;
        std::string icon_png;  // the bytes of icon.png; empty when there is none
    };

    // data_dir()/worlds.
    static std::string worlds_folder();
    static std::string world_folder(const std::string& name);

    // Makes worlds/ when missing; the folders in byte order of their names
    // (upper case before lower case), without names that begin with a dot,
    // leaving out every world whose level.dat does not open with the pass phrase.
    static std::vector<Entry> list_worlds(bool with_icons = true);

    enum class NameCheck { ok, empty, not_folder_name, exists };
    // A new world's name: empty, then no plain folder name, then taken.
    static NameCheck check_new_name(const std::string& name);
    // A rename: the same, but the world's own name is never "taken".
    static NameCheck check_rename(const std::string& old_name, const std::string& new_name);
    // The warning key of a refusal ("" for ok).
    static std::string warning_of(NameCheck check);

    // The choices of the create panel, by index (see StaticLoad's tables).
    struct Choices {
        std::string seed_text;
        int world_type = 0;
        int gamemode = 0;
        int allow_cheat = 1;
        int achievement = 0;
    };
    static WorldStore::CreateResult create_world(const std::string& name, const Choices& choices,
                                                 std::string* seed_out = nullptr);

    // The edit panel's switches as level.dat holds them (0 "on", 1 "off");
    // nullopt when level.dat does not open.
    struct Switches {
        int allow_cheat = 0;
        int achievement = 0;
    };
    static std::optional<Switches> read_switches(const std::string& name);

    enum class EditResult { saved, unreadable, write_failed, rename_failed };
    // Stores the switches and a fresh "last_modified" (every other key as it
    // was) under the old name, then renames the folder when the name changed.
    static EditResult save_edit(const std::string& old_name, const std::string& new_name, const Switches& switches);

    enum class EnterDecision { nothing, convert, refuse_newer, enter };
    // nothing: the world's level.dat does not open. `version` gets the
    // world's version ("unknown" when absent).
    static EnterDecision enter_decision(const std::string& name, std::string* version = nullptr);
    // The version a conversion starts from ("unknown" reads as 0.1.0.0).
    static ConversionResult convert(const std::string& name, const std::string& old_version);

    enum class DeleteResult { trashed, gone, failed };
    // Moves the world's folder to the user's trash (in-process, no shell);
    // gone when it is no longer there.
    static DeleteResult delete_world(const std::string& name);
};

}  // namespace stratum
