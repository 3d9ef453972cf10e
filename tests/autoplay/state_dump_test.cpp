/*
 * Checks three helpers. DumpValueAt resolves dotted paths into a JSON dump,
 * AutoplayArgs::TextAfter returns the raw line after some words, and ParseCommandLine turns
 * arguments into a folder and options or reports an error.
 */
#include "autoplay/autoplay_commands.h"
#include "autoplay/state_dump.h"
#include "project/command_line.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

QJsonObject Sample() {
    return QJsonDocument::fromJson(R"({"frame":"Hall","hotspots":[{"index":1,"visible":true}],"vars":{"a.b":1}})")
        .object();
}

TEST(DumpValueAt, FollowsObjectsAndListIndexes) {
    const QJsonObject dump = Sample();
    EXPECT_EQ(DumpValueAt(dump, "frame"), QJsonValue("Hall"));
    // A number step indexes into a list, so "hotspots.0" is the list's first object.
    EXPECT_EQ(DumpValueAt(dump, "hotspots.0.visible"), QJsonValue(true));
    EXPECT_EQ(DumpValueAt(dump, "hotspots.0"), QJsonValue(QJsonObject{{"index", 1}, {"visible", true}}));
}

TEST(DumpValueAt, PathsThatLeadNowhereGiveNothing) {
    const QJsonObject dump = Sample();
    // Each path fails at a different step: a missing key, an index past the end, a negative index,
    // a non-number index, a step into a string, and a step into a boolean.
    for (const char* path : {"room", "hotspots.1", "hotspots.-1", "hotspots.x", "frame.name", "hotspots.0.visible.x"})
        EXPECT_FALSE(DumpValueAt(dump, path).has_value()) << path;
}

TEST(AutoplayArgs, TextAfterKeepsTheRestOfTheLineAsWritten) {
    const AutoplayArgs args{{"texts.0.caption", "\"Hello", "world\""}, "texts.0.caption  \"Hello   world\""};
    // TextAfter(1) drops the first word and returns the rest of args.text, so the three spaces
    // inside the quotes survive although the word list lost them.
    EXPECT_EQ(args.TextAfter(1), "\"Hello   world\"");
    EXPECT_EQ(args.TextAfter(0), args.text);
}

// One case: the arguments with the program name first, the expected folder, autoplay script and
// dump file, and whether parsing succeeds; the expected strings are checked only for valid cases.
struct CommandLineCase {
    QStringList arguments;
    const char* folder;
    const char* autoplay;
    const char* dump;
    bool valid;
};

TEST(CommandLine, FolderAndOptions) {
    const CommandLineCase cases[] = {
        {{"storyloom"}, "/opt/game", "", "", true},
        {{"storyloom", "games/demo"}, "games/demo", "", "", true},
        {{"storyloom", "--autoplay", "s.txt", "g", "--dump-at-exit", "d.json"}, "g", "s.txt", "d.json", true},
        {{"storyloom", "--autoplay"}, "", "", "", false},
        {{"storyloom", "--fast", "g"}, "", "", "", false},
        {{"storyloom", "a", "b"}, "", "", "", false},
    };
    for (const auto& c : cases) {
        QString error;
        // "/opt/game" is the folder used when no folder argument is given, as the first case
        // shows.
        const auto line = ParseCommandLine(c.arguments, "/opt/game", error);
        ASSERT_EQ(line.has_value(), c.valid) << c.arguments.join(' ').toStdString();
        if (!line) {
            // Every rejected command line must come with an error text.
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        EXPECT_EQ(line->projectFolder, c.folder);
        EXPECT_EQ(line->autoplayScript, c.autoplay);
        EXPECT_EQ(line->dumpAtExit, c.dump);
    }
}

} // namespace
} // namespace storyloom
