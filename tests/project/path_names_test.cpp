/*
 * Checks two path-name helpers against tables of input and expected output: GetFileTitle, which
 * cuts a path down to its last component, and AlternateExtension, which swaps a listed extension
 * for a numbered one.
 */
#include "project/path_names.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

// A backslash and a slash both count as separators, whichever comes last, and a trailing separator
// leaves an empty title.
TEST(GetFileTitle, TakesWhatFollowsTheLastSeparator) {
    const std::vector<std::pair<QString, QString>> cases{
        {"C:\\Game\\Areas\\door.bmp", "door.bmp"}, {"/home/p/game/Frames\\a b.jpg", "a b.jpg"},
        {"/home/p/game/x.wav", "x.wav"},           {"plain.txt", "plain.txt"},
        {"Folder\\", ""},                          {"", ""}};
    for (const auto& [path, title] : cases) EXPECT_EQ(GetFileTitle(path), title) << path.toStdString();
}

// Letter case is ignored; unlisted extensions, names with no dot and already numbered names come
// back unchanged, while ".bmp" with an empty stem is still mapped.
TEST(AlternateExtension, MapsTheTableInAnyLetterCase) {
    const std::vector<std::pair<QString, QString>> cases{
        {"a.ico", "a.002"},   {"a.cur", "a.003"},       {"x\\door.BMP", "x\\door.004"}, {"a.Jpg", "a.005"},
        {"a.gif", "a.006"},   {"a.wmf", "a.007"},       {"a.emf", "a.008"},             {"a.wav", "a.010"},
        {"a.mid", "a.011"},   {"a.mp3", "a.012"},       {"a.avi", "a.014"},             {"a.wma", "a.016"},
        {"a.ogg", "a.ogg"},   {"a.jpeg", "a.jpeg"},     {"bmp", "bmp"},                 {".bmp", ".004"},
        {"", ""},             {"a.004", "a.004"}};
    for (const auto& [path, alternate] : cases) EXPECT_EQ(AlternateExtension(path), alternate) << path.toStdString();
}

} // namespace
} // namespace storyloom
