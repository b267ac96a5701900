// How two records' fields and lists are compared.
#include "diff/block_changes.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {
// A record's fields and lists, as a record's view gives them. A list line's key, the part that
// names its entry, ends at its "|". The texts and lines are kept for the whole test: a Block is
// copied about.
std::string_view kept(std::string text) {
    static std::deque<std::string> texts;
    return texts.emplace_back(std::move(text));
}

struct Block {
    std::vector<ViewField> fields;
    Block& label(std::string_view caption, std::string_view value) {
        fields.push_back({ViewField::Kind::label, caption, {}, value, {}, {}});
        return *this;
    }
    Block& list(std::string_view caption, std::vector<std::string_view> items) {
        fields.push_back({ViewField::Kind::list_heading, caption, {}, {}, {}, {}});
        return with(std::move(items));
    }
    // List lines under the last field.
    Block& with(std::vector<std::string_view> items) {
        static std::deque<std::vector<ViewLine>> kept_lines;
        std::vector<ViewLine>& lines = kept_lines.emplace_back();
        for (const std::string_view item : items) {
            const std::size_t key_end = item.find('|');
            std::string text(item);
            if (key_end != std::string_view::npos) text.erase(key_end, 1);
            lines.push_back({{}, kept(std::move(text)), key_end != std::string_view::npos ? key_end : 0, {}});
        }
        fields.back().lines = lines;
        return *this;
    }
};

std::string changes_text(const Block& old_block, const Block& new_block) {
    std::vector<Change> changes;
    compare_views(old_block.fields, new_block.fields, changes);
    std::string text;
    for (const Change& change : changes) {
        text.append(change.caption).append(" ");
        switch (change.kind) {
            case Change::Kind::field:
                text.append(change.old_text).append(" | ").append(change.new_text);
                break;
            case Change::Kind::entry:
                text.append("[")
                    .append(change.entry)
                    .append("] ")
                    .append(change.old_text)
                    .append(" | ")
                    .append(change.new_text);
                break;
            case Change::Kind::removed:
                text.append("- ").append(change.old_text);
                break;
            case Change::Kind::added:
                text.append("+ ").append(change.new_text);
                break;
        }
        text.append("\n");
    }
    return text;
}

// Lines are a set with repeats: a line twice in the old list and once in the new went once.
TEST(CompareViews, ListLinesAreCountedAsASet) {
    const Block old_block = Block().list("Items Owned:", {"Rope", "Rope", "Lamp"});
    EXPECT_EQ(changes_text(old_block, Block().list("Items Owned:", {"Lamp", "Rope"})),
              "Items Owned: - Rope\n");
    EXPECT_EQ(changes_text(old_block, Block().list("Items Owned:", {"Rope", "Lamp", "Rope"})), "");
    EXPECT_EQ(changes_text(old_block, Block().list("Items Owned:", {"Rope", "Rope", "Lamp", "Lamp"})),
              "Items Owned: + Lamp\n");
}

// A line that went and one that came are one change only when they share their entry's key; a
// line without a key is a line that went or came, whatever blanks its text has.
TEST(CompareViews, LinesWithTheSameEntryPairUp) {
    const Block old_block =
        Block().list("Enchantments:", {"Wall  |(cast by A)", "Ward  |(cast by A)", "Haste"});
    const Block new_block = Block().list(
        "Enchantments:", {"Ward  |(cast by B)", "Wall  |(cast by A)", "Slow", "Ward  |(cast by C)"});
    EXPECT_EQ(changes_text(old_block, new_block),
              "Enchantments: [Ward  ] (cast by A) | (cast by B)\n"
              "Enchantments: - Haste\n"
              "Enchantments: + Slow\n"
              "Enchantments: + Ward  (cast by C)\n");
    EXPECT_EQ(changes_text(Block().list("Heroes:", {"Aldric  The Sage"}),
                           Block().list("Heroes:", {"Aldric  The Dwarf"})),
              "Heroes: - Aldric  The Sage\nHeroes: + Aldric  The Dwarf\n");
}

// Fields are matched by caption; one that only one block has is compared with nothing.
TEST(CompareViews, FieldsMatchedByCaption) {
    const Block old_block = Block().label("Owner:", "A").label("Level:", "Hero").label("Damage:", "0");
    const Block new_block =
        Block().label("Owner:", "A").list("Items:", {"Slot 1"}).label("Level:", "Lord").label("Damage:", "0");
    EXPECT_EQ(changes_text(old_block, new_block), "Items: + Slot 1\nLevel: Hero | Lord\n");
    EXPECT_EQ(changes_text(new_block, old_block), "Items: - Slot 1\nLevel: Lord | Hero\n");
    // A label with lines under it: its value and its lines are compared each.
    EXPECT_EQ(changes_text(Block().label("Flags:", "").with({"Undead"}),
                           Block().label("Flags:", "x").with({"Undead", "Flying"})),
              "Flags:  | x\nFlags: + Flying\n");
}
}  // namespace
