/*
 * Tests MciCommand::Parse on strings shaped like the player's commands. A parse gives either a
 * command or an MciResult error. A command holds the verb in lower case and the device, which is a
 * quoted path without its quotes or an alias. It also holds options keyed by lower-case keyword,
 * each with the words that follow it.
 */
#include "platform/mci_command.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

TEST(MciCommand, TakesApartTheCommandsThePlayerSends) {
    const struct {
        const char* text;
        const char* verb;
        const char* device;
        // Keywords are lower-cased while their values keep their case, as AviVideo shows; a flag
        // with no value maps to an empty list.
        std::map<QString, QStringList> options;
    } cases[] = {
        {"Open \"C:\\My Game\\intro.avi\" ALIAS 17 TYPE AviVideo wait parent 4242 style child", "open",
         "C:\\My Game\\intro.avi",
         {{"alias", {"17"}}, {"type", {"AviVideo"}}, {"wait", {}}, {"parent", {"4242"}}, {"style", {"child"}}}},
        {"Open \"a.mid\" ALIAS mid7 TYPE Sequencer wait", "open", "a.mid",
         {{"alias", {"mid7"}}, {"type", {"Sequencer"}}, {"wait", {}}}},
        {"put 17 window at 10 20 320 240", "put", "17", {{"window", {}}, {"at", {"10", "20", "320", "240"}}}},
        {"play 17 window", "play", "17", {{"window", {}}}},
        {"Play mid7 wait", "play", "mid7", {{"wait", {}}}},
        {"Seek mid7 to 1.5", "seek", "mid7", {{"to", {"1.5"}}}},
        {"Status 17 mode", "status", "17", {{"mode", {}}}},
        {"  Stop   17  ", "stop", "17", {}},
    };
    for (const auto& c : cases) {
        const auto parsed = MciCommand::Parse(c.text);
        ASSERT_TRUE(std::holds_alternative<MciCommand>(parsed)) << c.text;
        const MciCommand& command = std::get<MciCommand>(parsed);
        EXPECT_EQ(command.verb, c.verb) << c.text;
        EXPECT_EQ(command.device, c.device) << c.text;
        EXPECT_EQ(command.options, c.options) << c.text;
    }
}

TEST(MciCommand, RefusesWhatItDoesNotUnderstand) {
    const struct {
        const char* text;
        // An empty string, an unknown verb or an unterminated quote gives kUnrecognizedCommand. A
        // verb with no device gives kUnknownDevice. An unknown option, too few values or a missing
        // value gives kBadParameter.
        MciResult::Error error;
    } cases[] = {
        {"", MciResult::kUnrecognizedCommand},
        {"record 17", MciResult::kUnrecognizedCommand},
        {"Status", MciResult::kUnknownDevice},
        {"play 17 backwards", MciResult::kBadParameter},
        {"put 17 window at 1 2 3", MciResult::kBadParameter},
        {"Open \"unfinished.avi ALIAS 3", MciResult::kUnrecognizedCommand},
        {"Open \"a.avi\" ALIAS", MciResult::kBadParameter},
    };
    for (const auto& c : cases) {
        const auto parsed = MciCommand::Parse(c.text);
        ASSERT_TRUE(std::holds_alternative<MciResult::Error>(parsed)) << c.text;
        EXPECT_EQ(std::get<MciResult::Error>(parsed), c.error) << c.text;
    }
}

} // namespace
} // namespace storyloom
