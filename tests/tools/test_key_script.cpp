#include <gtest/gtest.h>

#include "controller/keys.h"
#include "tools/screen_script/key_script.h"

namespace brelvan {
namespace {

TEST(KeyScript, KeyNamesAreCaseInsensitiveAndUnknownNamesAreRefused) {
    struct Case {
        const char* name;
        std::optional<char> code;
    };
    const Case cases[] = {{"MENU", KEY_MENU},   {"menu", KEY_MENU},   {"Ent", KEY_ENT},
                          {"SOFT4", KEY_SOFT4}, {"EXIT", KEY_SOFT1},  {"BACK", KEY_SOFT2},
                          {"CH16", KEY_CH16},   {"clear", KEY_CLEAR}, {"SOFT5", std::nullopt},
                          {"", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(key_code_of(c.name), c.code) << c.name;
}

TEST(KeyScript, ParsesKeysDigitsWaitsShotsAndComments) {
    const ParsedScript script = parse_key_script(
        "# power-on is over\nMENU ENT\n  wait 2.6  # the screen times out\n123\nshot menu\n\n");
    ASSERT_FALSE(script.error);
    ASSERT_EQ(script.steps.size(), 5u);
    EXPECT_EQ(script.steps[0].keys, std::string(1, KEY_MENU));
    EXPECT_EQ(script.steps[1].keys, std::string(1, KEY_ENT));
    EXPECT_EQ(script.steps[1].line, 2);
    EXPECT_EQ(script.steps[2].kind, ScriptStep::Kind::Wait);
    EXPECT_DOUBLE_EQ(script.steps[2].seconds, 2.6);
    EXPECT_EQ(script.steps[3].kind, ScriptStep::Kind::Digits);
    EXPECT_EQ(script.steps[3].keys, "123");
    EXPECT_EQ(script.steps[4].kind, ScriptStep::Kind::Shot);
    EXPECT_EQ(script.steps[4].name, "menu");
}

TEST(KeyScript, ReportsTheFirstBadLine) {
    const char* bad[] = {"MENU\nwait\n", "MENU\nwait -1\n", "MENU\nwait 2s\n",
                         "MENU\nPUSH\n", "MENU\nshot\n",    "MENU\nwait 99999\n"};
    for (const char* text : bad) {
        const ParsedScript script = parse_key_script(text);
        ASSERT_TRUE(script.error) << text;
        EXPECT_EQ(script.error->line, 2) << text;
    }
}

TEST(KeyScript, FileLabelsKeepOnlySafeCharacters) {
    ScriptStep step;
    step.name = "../../etc/passwd wait 2.5";
    EXPECT_EQ(step_file_label(step), "____etcpasswd_wait_2_5");
    step.name = "///";
    EXPECT_EQ(step_file_label(step), "step");
}

}  // namespace
}  // namespace brelvan
