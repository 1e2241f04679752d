/*
 * Brings shared state in line with the options file each time the main menu starts. run() has the
 * file checked and regenerated first, then loads it once and hands the stored texts to the options
 * store, the run state and the services in ctx_; a null service is skipped. If the file does not
 * load, the settings and the release-note rule are passed over, while the folder and skin steps
 * still run.
 */
#include "menus/MenuStartup.h"

#include "game/MusicService.h"
#include "game/SoundService.h"
#include "menus/MenuContext.h"
#include "platform/audio/AudioGain.h"
#include "platform/gfx/Window.h"
#include "platform/io/ConfigFile.h"
#include "platform/io/Files.h"
#include "platform/util/Text.h"
#include "stratum_build_config.h"
#include "world/StaticLoad.h"

namespace stratum {

std::string MenuStartup::builtin_server_host() { return STRATUM_BUILTIN_SERVER_HOST; }

bool MenuStartup::write_builtin_server_entry() {
    StaticLoad& sl = static_load();
    const std::string folder = data_dir() + "/" + StaticLoad::server_path;
    // Made here as well because run() calls this before its own folder loop.
    if (!make_dirs(folder)) return false;
    std::string icon;
    read_file(asset_path("Textures/GUI/icon.png"), icon, 8u << 20);
    ConfigFile entry;
    entry.set_value("server", "ip", builtin_server_host());
    entry.set_value("server", "port", BUILTIN_SERVER_PORT);
    entry.set_value("server", "icon", Value::binary(std::vector<std::uint8_t>(icon.begin(), icon.end())));
    return entry.save_encrypted(folder + "/" + BUILTIN_SERVER_FILE, sl.CONFIG_PASSWORD);
}

MenuStartup::Result MenuStartup::run() {
    StaticLoad& sl = static_load();
    OptionsStore& options = sl.options_store();
    Result result;

    sl.run().select_server.reset();
    sl.run().select_world.reset();

    // Has to precede the load below, so that what is read is the regenerated file.
    const Value outdated = options.check_options_outdated();
    if (value_bool(value_at(outdated, "is_option_outdated"))) options.generate_options(outdated);

    ConfigFile file;
    if (file.load(options.options_file_path()) == ConfigFile::LoadResult::ok) {
        result.options_loaded = true;
        auto option = [&](const char* key, const std::string& fallback) {
            return value_text(file.get_value("options", key), fallback);
        };
        options.set_locale(option("language", value_text(value_at(sl.game_data().options, "language"), "zh")));

        // The two exact texts set the flag. Another stored text, such as "yes", matches neither
        // test and leaves the flag as it was.
        const std::string new_music = option("new_music", "off");
        if (new_music == "on") sl.run().is_new_music_on = true;
        if (new_music == "off") sl.run().is_new_music_on = false;

        if (ctx_.window) {
            ctx_.window->set_fullscreen(option("full_screen", "off") == "on");
            ctx_.window->set_vsync(option("v_sync", "off") == "on");
        }

        const std::string updated = option("updated", "false");
        const bool has_version = file.has_section_key("options", "version");
        const std::string version = option("version", "null");
        const std::string sound_volume = option("sound_volume", "100");
        // volume_db holds a gain in decibels, so the stored percent is read as a whole number and
        // converted first.
        if (ctx_.sound) ctx_.sound->volume_db = volume_to_db(static_cast<double>(read_int(sound_volume)));
        const std::string bgm = option("bgm_volume", value_text(value_at(sl.game_data().options, "bgm_volume"), "50"));
        if (ctx_.music) ctx_.music->set_volume_db(volume_to_db(static_cast<double>(read_int(bgm))));

        const std::string game_version = value_text(value_at(sl.game_data().options, "version"), "");
        // With "updated" stored as "true" and version "1.2" against a packaged "1.3", the last
        // test alone asks for the note. Once the save below has stored "1.3", the next start finds
        // all three tests false.
        if (updated == "false" || !has_version || version != game_version) {
            // Saved at once, so the note comes once per version whether or not
            // its button is used. A failed entry write is not reported.
            result.show_release_note = true;
            write_builtin_server_entry();
            options.save_options(Value::object({{"updated", "true"}, {"version", game_version}}));
        }
    }

    for (const std::string& folder : {StaticLoad::screenshot_path, StaticLoad::server_path, StaticLoad::server_log_path})
        make_dirs(data_dir() + "/" + folder);
    options.update_default_skin_path();
    return result;
}

}  // namespace stratum
