// The chunk record: its saved fields and their dynamic form.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "world/Chunk.h"

namespace stratum {
namespace {

TEST(Chunk, NewRecordAndFieldOrder) {
    Chunk c;
    EXPECT_FALSE(c.is_loaded);
    EXPECT_FALSE(c.is_to_save);
    EXPECT_EQ(Chunk::para_list(),
              (std::vector<std::string>{"entity_list", "dirt_list", "grass_block_list", "seed_list", "sapling_list",
                                        "leaves_list", "farm_land_list", "sugar_cane_list", "sign_dict"}));
    for (const auto& name : Chunk::para_list()) EXPECT_EQ(c.para_value(name), Value::array()) << name;
    EXPECT_TRUE(c.para_value("is_to_save").is_null());
    EXPECT_FALSE(c.set_para_value("is_loaded", Value(true)));
    EXPECT_FALSE(c.is_loaded);
}

TEST(Chunk, CellsAreListedOnce) {
    Chunk c;
    EXPECT_TRUE(Chunk::add_cell(c.dirt_list, {3, 4}));
    EXPECT_FALSE(Chunk::add_cell(c.dirt_list, {3, 4}));
    EXPECT_TRUE(Chunk::add_cell(c.dirt_list, {-2, 17}));
    EXPECT_EQ(c.dirt_list.size(), 2u);
    EXPECT_TRUE(Chunk::remove_cell(c.dirt_list, {3, 4}));
    EXPECT_FALSE(Chunk::remove_cell(c.dirt_list, {3, 4}));
    EXPECT_EQ(c.cell_list("dirt_list"), &c.dirt_list);
    EXPECT_EQ(c.cell_list("sign_dict"), nullptr);

    c.set_sign({0, -3}, "");
    c.set_sign({-15, 0}, "hello");
    c.set_sign({0, -3}, "written");
    ASSERT_NE(c.get_sign({0, -3}), nullptr);
    EXPECT_EQ(*c.get_sign({0, -3}), "written");
    EXPECT_EQ(c.sign_dict.size(), 2u);
    EXPECT_TRUE(c.erase_sign({-15, 0}));
    EXPECT_EQ(c.get_sign({-15, 0}), nullptr);
}

TEST(Chunk, SavedFieldsRoundTrip) {
    Chunk c;
    c.entity_list = {"a-uuid", "b-uuid"};
    Chunk::add_cell(c.leaves_list, {16, -2});
    Chunk::add_cell(c.sugar_cane_list, {5, 9});
    c.set_sign({-1, -2}, "text");
    Chunk back;
    for (const auto& name : Chunk::para_list()) EXPECT_TRUE(back.set_para_value(name, c.para_value(name))) << name;
    EXPECT_EQ(back.entity_list, c.entity_list);
    EXPECT_EQ(back.leaves_list, c.leaves_list);
    EXPECT_EQ(back.sugar_cane_list, c.sugar_cane_list);
    EXPECT_EQ(back.sign_dict, c.sign_dict);
    EXPECT_EQ(c.para_value("sign_dict"), Value::parse(R"([[[-1, -2], "text"]])"));
}

TEST(Chunk, MalformedSavedFieldsAreSkipped) {
    Chunk c;
    Chunk::add_cell(c.dirt_list, {1, 1});
    EXPECT_TRUE(c.set_para_value("dirt_list", Value::parse(R"([[1, 2], [1], "x", [3, 4, 5], [1, 2], [6, 7]])")));
    EXPECT_EQ(c.dirt_list, (Chunk::CellList{{1, 2}, {6, 7}}));
    // Cells out of the chunk's reach, as a crafted file or peer may send them.
    EXPECT_TRUE(c.set_para_value("seed_list",
                                 Value::parse(R"([[0, 15], [16, 0], [-1, 3], [9223372036854775807, 0], [15, 0]])")));
    EXPECT_EQ(c.seed_list, (Chunk::CellList{{0, 15}, {15, 0}}));
    EXPECT_TRUE(c.set_para_value("leaves_list", Value::parse(R"([[-2, 17], [-3, 0], [18, 1], [17, -2]])")));
    EXPECT_EQ(c.leaves_list, (Chunk::CellList{{-2, 17}, {17, -2}}));
    EXPECT_TRUE(c.set_para_value("sign_dict", Value::parse(R"([[[0, 0], 5], [[0, -1], "ok"], "junk"])")));
    EXPECT_EQ(c.sign_dict, (Chunk::SignDict{{{0, -1}, "ok"}}));
    EXPECT_TRUE(c.set_para_value("entity_list", Value::parse(R"({"not": "a list"})")));
    EXPECT_TRUE(c.entity_list.empty());
}

// The entity list keeps the order the chunk file writes through removals,
// lists each uuid once, and a uuid listed again goes to the end.
TEST(ChunkEntityList, OrderSurvivesRemovalsAndRelisting) {
    ChunkEntityList list;
    std::vector<std::string> expected;
    for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(list.push_back("u" + std::to_string(i)));
        expected.push_back("u" + std::to_string(i));
    }
    EXPECT_FALSE(list.push_back("u7"));  // once only
    for (const char* gone : {"u0", "u49", "u20", "u21", "u7"}) {
        EXPECT_TRUE(list.erase(gone));
        EXPECT_FALSE(list.erase(gone));
        std::erase(expected, gone);
    }
    EXPECT_EQ(list.size(), expected.size());
    EXPECT_FALSE(list.contains("u20"));
    EXPECT_TRUE(list.contains("u22"));
    // Listed again after its removal, before any read: at the end, once.
    EXPECT_TRUE(list.push_back("u20"));
    expected.push_back("u20");
    EXPECT_TRUE(list.erase("u30"));
    std::erase(expected, std::string("u30"));
    EXPECT_EQ(list, expected);
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), expected);

    // The saved form follows the same order, and reads back into it; a file's
    // repeated uuid is listed once.
    Chunk c;
    c.entity_list = list;
    Chunk back;
    ASSERT_TRUE(back.set_para_value("entity_list", c.para_value("entity_list")));
    EXPECT_EQ(back.entity_list, expected);
    ASSERT_TRUE(back.set_para_value("entity_list", Value::parse(R"(["a", "b", "a", "c"])")));
    EXPECT_EQ(back.entity_list, (std::vector<std::string>{"a", "b", "c"}));
    back.entity_list.clear();
    EXPECT_TRUE(back.entity_list.empty());
    EXPECT_TRUE(back.entity_list.push_back("a"));
}

// Long runs of listing, removing and relisting, read now and then, against a
// plain list: the index finds every uuid it holds through removals that
// shift its cells, growth, and reads that compact the order.
TEST(ChunkEntityList, ManyChangesMatchAPlainList) {
    std::mt19937 random(11);
    // Few uuids keep the index small, so runs wrap past its end often.
    for (const unsigned kinds : {700u, 20u}) {
        ChunkEntityList list;
        std::vector<std::string> model;
        for (int step = 0; step < 20000; ++step) {
            const std::string uuid = "uuid-" + std::to_string(random() % kinds);
            const bool listed = std::find(model.begin(), model.end(), uuid) != model.end();
            switch (random() % 4) {
            case 0:
            case 1:
                ASSERT_EQ(list.push_back(uuid), !listed) << step;
                if (!listed) model.push_back(uuid);
                break;
            case 2:
                ASSERT_EQ(list.erase(uuid), listed) << step;
                std::erase(model, uuid);
                break;
            default:
                ASSERT_EQ(list.contains(uuid), listed) << step;
                if (step % 97 == 0) {
                    ASSERT_EQ(list, model) << step;
                }
            }
            ASSERT_EQ(list.size(), model.size());
        }
        EXPECT_EQ(list, model);
        for (const std::string& uuid : model) EXPECT_TRUE(list.erase(uuid));
        EXPECT_TRUE(list.empty());
        EXPECT_TRUE(list.order().empty());
    }
}

}  // namespace
}  // namespace stratum
