/*
 * Maps button numbers of the pause and death screens to actions on the game. Simple buttons show
 * or hide screens through the game's interface, while the exit buttons build a short-lived
 * GameExitSteps and let GameExit run the sequence. The screen that was pressed is hidden here
 * afterwards, not by GameExit. Numbers without a case do nothing further.
 */
#include "ui/InGameButtons.h"

#include "game/Game.h"
#include "game/MultiplayerService.h"
#include "game/PlayerEntity.h"
#include "game/SoundService.h"
#include "ui/GameExit.h"
#include "ui/GameExitSteps.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

bool on_phone() { return static_load().run().is_on_mobile_platform; }

// Hiding the screen is not enough: the pause and frozen-input flags are separate state and have to
// be cleared with it.
void back_to_play(Game& game) {
    game.interface().set_screen_visible(game, "pause", false);
    game.interface_state().is_pause = false;
    game.interface_state().is_input_frozen = false;
}

}  // namespace

void InGameButtons::press_pause(Game& game, int button) {
    GameInterface& ui = game.interface();
    // Buttons 6 and 7 get their click from the GameExit sequence; playing it here too would sound
    // it twice.
    if (button != 6 && button != 7) game.sound_audio_manager().play_click();
    switch (button) {
        case 1:
            if (on_phone()) ui.set_touch_as_pointer(game, false);
            back_to_play(game);
            break;
        case 2:
            ui.set_screen_visible(game, "options", true);
            break;
        case 3:
            ui.set_screen_visible(game, "language", true);
            break;
        case PACK_BUTTON:
            ui.set_screen_visible(game, "resource_pack", true);
            break;
        case 4:
            // Still paused: the list is a screen of the pause menu.
            ui.set_screen_visible(game, "achievement", true);
            ui.set_screen_visible(game, "pause", false);
            break;
        case 5:
            // Only a single-player world opens; the pause screen's role keeps
            // the button disabled once a server runs.
            if (game.is_client() || static_load().run().is_muti_mode) return;
            back_to_play(game);
            game.network().start_server(game);
            break;
        case 6: {
            GameExitSteps steps(game);
            // After a failed save the pause screen stays up, so the player can try again from the
            // same place.
            if (GameExit::save_and_quit(steps, true, on_phone())) ui.set_screen_visible(game, "pause", false);
            break;
        }
        case 7: {
            GameExitSteps steps(game);
            GameExit::leave_server(steps, true, on_phone());
            // Runs before the menu opens, since change_to_menu() only starts a task that waits for
            // the next frame.
            ui.set_screen_visible(game, "pause", false);
            break;
        }
        default:
            break;
    }
}

void InGameButtons::press_death(Game& game, int button) {
    switch (button) {
        case 1:
            // Respawning does not go through GameExit, so this case plays its own click, unlike
            // the two exits below.
            game.sound_audio_manager().play_click();
            // Respawns here and, in multiplayer, on the other peers.
            if (PlayerEntity* p = game.get_local_player()) p->press_respawn();
            if (on_phone()) game.interface().set_touch_as_pointer(game, false);
            break;
        case 2: {
            GameExitSteps steps(game);
            // On a failed save the death screen stays. The player may already have been respawned
            // by then, because that step comes before the player's save.
            if (GameExit::save_and_quit(steps, false, on_phone())) game.interface().hide_death_screen(game);
            break;
        }
        case 3: {
            GameExitSteps steps(game);
            GameExit::leave_server(steps, false, on_phone());
            game.interface().hide_death_screen(game);
            break;
        }
        default:
            break;
    }
}

}  // namespace stratum
