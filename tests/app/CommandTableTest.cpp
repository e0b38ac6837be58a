// The program's one command table: scripts and the window find commands
// in it by text, id and key, so ids, keys and the texts scripts type must
// each lead to exactly one command.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/Commands.h"

namespace pixmara {
namespace {

TEST(CommandTable, FindsCommandsByMenuTextIdAndKey) {
    EXPECT_EQ(plainMenuText("&Save\tCtrl+S"), "Save");
    EXPECT_EQ(plainMenuText("Group R, G && B"), "Group R, G & B");
    const CommandTable& table = commandTable();
    const struct {
        const char* name;
        int id;
    } byText[] = {
        {"Negative", 33527}, {"negative", 33527}, {"&Undo\tCtrl+Z", 57643},
        {"Rotate 90\u00b0 Clockwise", 33654}, {"clear image", 32797}, {"Contrast Adjustment", 33619},
        {"Add Frame", 32757}, {"Nothing Like This", 0}, {"", 0},
        // Texts the image and the brush share find the image's command.
        {"Flip Horizontally", 32887}, {"Flip Vertically", 32888}, {"Undo", 57643},
        // As the menu shows it, and with the menu's doubled &.
        {"Group R, G & B", 33548}, {"group r, g && b", 33548},
    };
    for (const auto& c : byText) {
        const CommandRow* found = table.findByText(c.name);
        EXPECT_EQ(found ? found->id : 0, c.id) << c.name;
    }
    const struct {
        const char* key;
        int id;
    } byKey[] = {{"shift+c", 33658}, {"C", 33659}, {"ctrl+z", 57643}, {"backspace", 32797}, {"Ins", 32757},
                 {"a", 33639}, {"shift+n", 33654}, {"ctrl+q", 57665}, {"H", 33503}, {"ctrl+w", 57602},
                 {"ctrl+alt+q", 0}, {"", 0}};
    for (const auto& c : byKey) {
        const CommandRow* found = table.findByKey(c.key);
        EXPECT_EQ(found ? found->id : 0, c.id) << c.key;
    }
    ASSERT_NE(table.findById(33548), nullptr);
    EXPECT_EQ(table.findById(33548)->name(), "Group R, G & B");
    EXPECT_EQ(table.findById(1), nullptr);
}

TEST(CommandTable, EachIdAndEachKeyBelongsToOneCommand) {
    std::map<int, int> ids;
    std::map<std::string, std::set<int>> keys;
    for (const CommandRow& row : commandTable().rows()) {
        ++ids[row.id];
        EXPECT_STRNE(row.text, "") << row.id;
        for (const std::string& key : row.allKeys()) {
            std::string lower;
            for (char ch : key) lower += char(std::tolower(static_cast<unsigned char>(ch)));
            keys[lower].insert(row.id);
        }
    }
    for (const auto& [id, count] : ids) EXPECT_EQ(count, 1) << "command " << id << " is declared " << count << " times";
    for (const auto& [key, owners] : keys) EXPECT_EQ(owners.size(), 1u) << "the key " << key << " runs more than one command";
}

TEST(CommandTable, WindowOnlyCommandsTellScriptsWhy) {
    // A script that names a command it cannot run gets a reason; the
    // others run through an engine flow, so they carry no hint.
    for (const CommandRow& row : commandTable().rows()) {
        if (row.script != ScriptUse::WindowOnly) EXPECT_EQ(row.scriptHint, nullptr) << row.id;
    }
    EXPECT_STREQ(commandTable().findById(57601)->scriptHint, "a script opens files with: open FILE");
}

TEST(CommandTable, KeysSplitOnBars) {
    const CommandRow close = *commandTable().findById(57602);
    EXPECT_EQ(close.key(), "Ctrl+W");
    EXPECT_EQ(close.allKeys(), (std::vector<std::string>{"Ctrl+W", "Ctrl+F4"}));
    EXPECT_EQ(commandTable().findById(33548)->key(), "");
}

}  // namespace
}  // namespace pixmara
