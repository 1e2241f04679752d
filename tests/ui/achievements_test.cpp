// The achievement toast's timeline on a stepped clock, and the list's rows:
// their order, marks that change only on a change, and the rebuild.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/i18n/Translation.h"
#include "platform/widgets/Label.h"
#include "ui/AchievementList.h"
#include "ui/AchievementRow.h"
#include "ui/AchievementToast.h"

using namespace stratum;

namespace {

// The order is deliberately not alphabetical: KILL_ZOMBIE comes last, so a list that sorted its
// rows would fail the order test.
Value icons() {
    Value v = Value::object();
    v["GET_WOOD"] = "OAK_LOG";
    v["MAKE_TABLE"] = "CRAFTING_TABLE";
    v["KILL_ZOMBIE"] = "IRON_SWORD";
    return v;
}

// Steps the toast at 60 frames a second; successive calls add up on the toast's own clock. The
// 1e-9 margin stops rounding in t from adding an extra frame, so 0.15 s is 9 steps.
void run(AchievementToast& toast, double seconds) {
    const double dt = 1.0 / 60;
    for (double t = 0; t < seconds - 1e-9; t += dt) toast.process(dt);
}

// Exact float comparison is enough here, since the colours are expected to be assigned as they
// are, not computed.
bool same_color(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

TEST(AchievementToast, SlidesInStaysSlidesOutAndIsFreedAtSixAndAHalfSeconds) {
    AchievementToast toast;
    const float start_y = toast.position.y;
    ASSERT_LT(start_y, 0) << "starts out of view";
    int sounds = 0;
    // The sound is played by init itself, before any process() call, and the icon name is stored
    // in lower case.
    ASSERT_TRUE(toast.init("GET_WOOD", icons(), [&] { ++sounds; }));
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(toast.achievement_name, "GET_WOOD");
    EXPECT_EQ(toast.icon_item, "oak_log");

    // At 0.15 s the toast must be between its start and its resting place, which shows that it
    // slides and does not jump.
    run(toast, 0.15);
    EXPECT_GT(toast.position.y, start_y);
    EXPECT_LT(toast.position.y, 0);
    run(toast, 0.2);  // 0.35 s
    EXPECT_FLOAT_EQ(toast.position.y, 0);
    run(toast, 5.6);  // 5.95 s
    EXPECT_FLOAT_EQ(toast.position.y, 0) << "stays until 6 s";
    // The slide out is over by 6.35 s, yet the toast is not released until 6.5 s. Release is a
    // queued flag, so the stack object can still be read afterwards.
    run(toast, 0.4);  // 6.35 s
    EXPECT_FLOAT_EQ(toast.position.y, AchievementToast::LEAVE_Y);
    EXPECT_FALSE(toast.is_queued_for_deletion());
    run(toast, 0.2);  // 6.55 s
    EXPECT_TRUE(toast.is_queued_for_deletion());
}

TEST(AchievementToast, WithoutAnIconEntryItFreesItselfSilently) {
    AchievementToast toast;
    int sounds = 0;
    EXPECT_FALSE(toast.init("NO_SUCH", icons(), [&] { ++sounds; }));
    EXPECT_EQ(sounds, 0);
    EXPECT_TRUE(toast.is_queued_for_deletion());
    Value bad = Value::object();
    bad["GET_WOOD"] = 5;  // a damaged table: not a name
    AchievementToast other;
    // A non-string icon is refused like a missing one. The sound callback is empty here, so this
    // path must not call it.
    EXPECT_FALSE(other.init("GET_WOOD", bad, {}));
}

TEST(AchievementList, RowsFollowTheTableOrderAndTheEarnedList) {
    AchievementList list;
    list.rebuild(icons(), {"MAKE_TABLE"});
    auto rows = list.rows();
    // Stops the test before the indexing below could run past the end of a short list.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->get_name(), "GET_WOOD");
    EXPECT_EQ(rows[1]->get_name(), "MAKE_TABLE");
    EXPECT_EQ(rows[2]->get_name(), "KILL_ZOMBIE");
    // No translation is expected for these keys, so the keys themselves appear as text. The name
    // label carries two leading spaces.
    EXPECT_EQ(rows[0]->name_label().text, "  GET_WOOD");
    EXPECT_EQ(rows[0]->description().text, "GET_WOOD_DESCRIPTION");
    EXPECT_FALSE(rows[0]->is_achieved());
    EXPECT_TRUE(rows[0]->dark_mask().visible);
    EXPECT_TRUE(rows[1]->is_achieved());
    EXPECT_FALSE(rows[1]->dark_mask().visible);
    EXPECT_TRUE(same_color(rows[1]->name_label().color, AchievementRow::ACHIEVED_COLOR));
}

TEST(AchievementList, MarksChangeOnlyOnAChange) {
    AchievementList list;
    list.rebuild(icons(), {});
    AchievementRow* row = list.row("GET_WOOD");
    ASSERT_NE(row, nullptr);
    const Color template_look = row->name_label().color;
    // A new row already counts as not achieved, so this is no change and LOST_COLOR must not be
    // applied.
    row->update_achieved(false);
    EXPECT_TRUE(same_color(row->name_label().color, template_look)) << "a new row keeps its template look";
    list.update_achieved("GET_WOOD", true);
    EXPECT_TRUE(same_color(row->name_label().color, AchievementRow::ACHIEVED_COLOR));
    // Blue serves as a marker: if a repeated true repainted the row, ACHIEVED_COLOR would replace
    // it.
    row->name_label().color = {0, 0, 1, 1};
    row->update_achieved(true);
    EXPECT_TRUE(same_color(row->name_label().color, Color(0, 0, 1, 1))) << "achieved again changes nothing";
    row->update_achieved(false);
    EXPECT_TRUE(same_color(row->name_label().color, AchievementRow::LOST_COLOR));
    EXPECT_TRUE(row->dark_mask().visible);
    list.update_achieved("NOT_A_ROW", true);  // nothing to mark, nothing breaks
}

TEST(AchievementList, RebuildReleasesTheOldRowsAtOnceAndTranslatesAgain) {
    // The translation is global to the process, so the locale is put back before the checks begin;
    // otherwise an ASSERT that returned early would leave "zz" set for later tests.
    Translation& t = Translation::global();
    const std::string old_locale = t.get_locale();
    ASSERT_TRUE(t.load_table("zz", R"({"GET_WOOD": "Holz", "GET_WOOD_DESCRIPTION": "Ein Stamm"})"));
    AchievementList list;
    list.rebuild(icons(), {});
    AchievementRow* old_row = list.row("GET_WOOD");
    t.set_locale("zz");
    list.rebuild(icons(), {"GET_WOOD"});
    t.set_locale(old_locale);
    // The old row is queued for deletion, not yet destroyed, so the pointer is still readable
    // here. Its name is cleared so that looking up GET_WOOD finds the new row.
    EXPECT_TRUE(old_row->is_queued_for_deletion());
    EXPECT_EQ(old_row->get_name(), "") << "the key is free for the new row in the same frame";
    AchievementRow* new_row = list.row("GET_WOOD");
    ASSERT_NE(new_row, nullptr);
    EXPECT_NE(new_row, old_row);
    EXPECT_EQ(new_row->name_label().text, "  Holz");
    EXPECT_EQ(new_row->description().text, "Ein Stamm");
    EXPECT_TRUE(new_row->is_achieved());
    EXPECT_EQ(list.rows().size(), 3u);
}
