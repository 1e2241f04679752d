// Achievements: the player's record, the authority's awards and the deeds
// that report steps. Only the authority's copy records; a client's copy keeps
// the record it was sent and learns of awards through get_achievement.
#include <algorithm>

#include "entities/AchievementRecord.h"
#include "entities/Player.h"
#include "game/Game.h"
#include "platform/i18n/Translation.h"
#include "world/StaticLoad.h"

namespace stratum {

void Player::init_achievement_progress_dict() {
    achievement_progress_dict = static_load().game_data().default_achievement_progress_dict;
    if (!achievement_progress_dict.is_object()) achievement_progress_dict = Value::object();
}

void Player::update_achievement_progress_dict(const Value& record) {
    AchievementRecord::take_stored(achievement_progress_dict, achieved_achievement_list, record);
}

void Player::process_achievement_progress(const Value& changes) {
    Game* g = game();
    if (!g || !changes.is_object()) return;
    if (g->is_client()) {
        // Only the host keeps the record; the client's own steps go there.
        if (is_owned_here())
            g->network().rpc_entity_func_by_uuid(uuid, "update_achievement_progress", changes,
                                                 Value::array({MultiplayerService::HOST_PEER_ID}), true);
        return;
    }
    update_achievement_progress(changes);
}

void Player::update_achievement_progress(const Value& changes) {
    Game* g = game();
    if (!g || g->is_client()) return;
    // Switched off: nothing is kept for later either.
    if (value_text(value_at(g->world_info_dictionary, "achievement"), "on") == "off") return;
    for (const std::string& name : AchievementRecord::record_steps(achievement_progress_dict, achieved_achievement_list, changes)) {
        if (g->is_host())
            g->network().rpc_entity_func_by_uuid(uuid, "get_achievement", Value::array({name}), "others", true);
        get_achievement(name);
    }
}

void Player::get_achievement(const std::string& name) {
    Game* g = game();
    if (!g) return;
    // Each award is announced once, however often it arrives.
    if (std::find(achieved_achievement_list.begin(), achieved_achievement_list.end(), name) !=
        achieved_achievement_list.end())
        return;
    achieved_achievement_list.push_back(name);
    g->interface().broadcast_to_all(*g, player_name + tr("GOT_ACHIEVEMENT") + "[" + tr(name) + "]", "chartreuse");
    log_on_server(player_name + " got achievement [" + AchievementRecord::log_name(name) + "]");
    if (is_owned_here()) {
        g->interface().show_achievement_toast(*g, name);
        g->interface().update_achieved(*g, name, true);
    }
}

namespace {

Value step_done(const std::string& key) { return Value::object({{key, true}}); }

}  // namespace

void Player::report_pick_up(const std::string& item_name) {
    if (const auto key = AchievementRecord::step_for_pick_up(item_name)) process_achievement_progress(step_done(*key));
}

void Player::report_crafted(const std::string& item_name) {
    if (const auto key = AchievementRecord::step_for_crafted(item_name)) process_achievement_progress(step_done(*key));
}

void Player::report_eaten(const std::string& item_name) {
    if (const auto key = AchievementRecord::step_for_eaten(item_name, hunger))
        process_achievement_progress(step_done(*key));
}

void Player::report_opened_inventory() { process_achievement_progress(step_done(AchievementRecord::OPEN_INVENTORY)); }

void Player::report_undead_killed() { process_achievement_progress(step_done(AchievementRecord::KILL_UNDEAD)); }

}  // namespace stratum
