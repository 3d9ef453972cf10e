/*
 * Tests the demo generator from both ends: the parser that turns a JSON game description into a
 * Description, and the writer whose files are read back through the player's own loaders. Every
 * case is built by swapping one text fragment of a base game, so each case differs from a
 * known-good game in one place only. The GeneratedGame fixture writes into a temporary folder and
 * points the player's project paths at it. After that, LoadProjectInformation, ProjectPaths and
 * the record and picture readers see the generated game. ReplaceProject is tested apart on fixture
 * folders, for what it refuses, replaces and keeps.
 */
#include "description.h"
#include "project_files.h"

#include "platform/file_lookup.h"
#include "core/frame_file.h"
#include "platform/ui/picture_loader.h"
#include "project/record_reader.h"
#include "project/procedures_file.h"
#include "project/project_information.h"
#include "project/project_paths.h"
#include "project/record_reader.h"
#include "project/scheme_file.h"
#include "project/text_scrambling.h"
#include "support/clean_state.h"
#include "support/fixture_project.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace storyloom::demo {
namespace {

// A small game that uses every kind of object the description knows; the
// cases below break it one place at a time.
const QByteArray kGame = R"({
  "project": {"ProjectName": "T", "GameTitle": "T", "StartFrame": "A", "GameWidth": 64, "GameHeight": 48},
  "variables": ["V"],
  "cursors": [{"file": "c.cur", "hotSpot": [0, 0]}],
  "frames": [
    {"name": "A", "colour": "#102030",
     "texts": [{"caption": "x", "at": [0, 0]}],
     "hotspots": [{"rect": [0, 0, 10, 10], "cursor": "c.cur", "visibleWhen": {"true": ["V"]},
                   "picture": {"file": "p.bmp"}, "action": {"goTo": "B", "script": "x = 1"}}]},
    {"name": "B", "background": {"file": "b.bmp"}, "timer": {"seconds": 1, "target": "A"}}
  ]
})";

// Returns kGame with every occurrence of `from` replaced. The EXPECT_TRUE catches a fragment that
// no longer appears in the base game, which would otherwise leave the game unchanged and make the
// case test nothing.
QByteArray Replaced(const QByteArray& from, const QByteArray& to) {
    QByteArray json = kGame;
    EXPECT_TRUE(json.contains(from)) << from.toStdString();
    return json.replace(from, to);
}

// Every mistake case below relies on this, since a base game that failed to parse would make each
// case fail for the wrong reason.
TEST(DemoDescription, TheBaseGameIsValid) { EXPECT_NO_THROW(ParseDescription(kGame)); }

// A description that cannot become a playable game is refused with the place
// to fix, before anything is written.
TEST(DemoDescription, MistakesAreNamedWithTheirPlace) {
    // `message` need only be a substring of the error text, so a case can pin just the path and
    // reason, or only a part of it.
    struct Case {
        QByteArray from, to;
        std::string message;
    };
    // Paths count from zero, so "frames[1]" is the second frame, B. In the "B.bmp" case, frame A's
    // background collides with B's "b.bmp" even though the letter case differs. Limits appear as
    // found, for example a timer of 70 seconds against at most 65.535, or a water rectangle of
    // width 2185 against 2184. The last fragment of kGame loses its closing brace, which makes the
    // JSON itself unreadable, and that is reported with a byte position.
    const std::vector<Case> cases{
        {"\"texts\"", "\"text\"", "frames[0].text: unknown key"},
        {"\"goTo\": \"B\"", "\"goTo\": \"C\"", "frames[0].hotspots[0].action.goTo: no frame is called \"C\""},
        {"\"target\": \"A\"", "\"target\": \"Z\"", "frames[1].timer.target: no frame is called \"Z\""},
        {"\"StartFrame\": \"A\"", "\"StartFrame\": \"Q\"", "project.StartFrame: no frame is called \"Q\""},
        {"{\"true\": [\"V\"]}", "{\"true\": [\"W\"]}", "visibleWhen.true[0]: no variable is called \"W\""},
        {"\"cursor\": \"c.cur\"", "\"cursor\": \"d.cur\"", "hotspots[0].cursor: no cursor is called \"d.cur\""},
        {"\"caption\": \"x\"", "\"caption\": \"say \\\"hi\\\"\"", "caption: a double quote cannot be stored"},
        {"\"caption\": \"x\"", "\"caption\": \"\u4e2d\"", "has characters the code page"},
        {"\"caption\": \"x\"", "\"caption\": \"a\\nb\"", "caption: a line end cannot be stored"},
        {"\"x = 1\"", "\"x = a | b\"", "action.script: a script cannot contain \"|\""},
        {"\"seconds\": 1", "\"seconds\": 70", "frames[1].timer.seconds: expected more than 0 and at most 65.535"},
        {"\"rect\": [0, 0, 10, 10]", "\"rect\": [60, 0, 10, 10]", "hotspots[0].rect: lies outside the game picture"},
        {"\"rect\": [0, 0, 10, 10]", "\"rect\": [0, 0, 10]", "hotspots[0].rect: expected 4 numbers"},
        {"\"rect\": [0, 0, 10, 10]", "\"rect\": [0, 0, 4, 10]", "at least 5 x 5 pixels"},
        {"\"#102030\"", "\"red\"", "frames[0].colour: expected a colour \"#RRGGBB\""},
        {"\"colour\": \"#102030\"", "\"background\": {\"file\": \"B.bmp\"}",
         "frames[1].background: picture \"b.bmp\" is drawn twice"},
        {"\"frames\": [", "\"procedures\": {\"scrambled\": true, \"lines\": [\"a\", \"b ~\"]}, \"frames\": [",
         "procedures.lines[1]: a scrambled line cannot hold \"~\""},
        {"\"b.bmp\"", "\"b.png\"", "frames[1].background.file: the file name must end in .bmp or .jpg"},
        {"{\"name\": \"B\"", "{\"name\": \"A\"", "frames[0]: two frames are called \"A\""},
        {"\"hotSpot\": [0, 0]", "\"hotSpot\": [40, 0]", "cursors[0].hotSpot: must lie inside the cursor"},
        {"\"at\": [0, 0]}", "\"at\": [0, 0], \"size\": 0}", "texts[0].size: expected more than 0"},
        {"\"at\": [0, 0]}", "\"at\": [0, 1e300]}", "texts[0].at[1]: expected at most 100000 pixels"},
        {"\"GameWidth\": 64, ", "", "project: \"GameWidth\" is missing"},
        {"\"variables\": [\"V\"]", "\"variables\": [\"***\"]", "variables[0]: not a usable variable name"},
        {"\"frames\": [", "\"frames\": [[],", "frames[0]: expected an object"},
        {"}\n  ]\n}", "}\n  ]\n", "at byte"},
        {"{\"name\": \"A\", \"colour\": \"#102030\",",
         "{\"name\": \"A\", \"colour\": \"#102030\", \"water\": {\"rect\": [0, 0, 8, 8], \"mask\": {}},",
         "frames[0].water: only an untiled background picture carries water"},
        {"\"timer\"", "\"water\": {\"rect\": [0, 0, 2185, 8], \"mask\": {}}, \"timer\"",
         "frames[1].water.rect: expected a rectangle inside 0 to 2184 pixels"},
        {"\"timer\"", "\"water\": {\"rect\": [0, 0, 8, 8], \"mask\": {\"file\": \"m.bmp\"}}, \"timer\"",
         "frames[1].water.mask: the mask is always <frame>.rwm"},
        {"\"target\": \"A\"", "\"target\": \"A\", \"transition\": {\"number\": 1, \"milliseconds\": -5}",
         "frames[1].timer.transition.milliseconds: expected 0 to 600000"},
        {"\"script\": \"x = 1\"", "\"script\": \"x = 1\", \"sound\": {\"file\": \"s.wav\"}",
         "action.sound.file: no sound is called \"s.wav\""},
        {"\"script\": \"x = 1\"", "\"script\": \"x = 1\", \"video\": {\"file\": \"v.avi\", \"rect\": [0, 0, 8, 8]}",
         "action.video.file: no video is called \"v.avi\""},
        {"\"script\": \"x = 1\"", "\"script\": \"x = 1\", \"channels\": [{\"channel\": 2}, {\"channel\": 2}]",
         "action.channels[1]: channel 2 is given twice"},
        {"\"script\": \"x = 1\"", "\"script\": \"x = 1\", \"channels\": [{\"channel\": 8}]",
         "channels[0].channel: expected a whole number from 1 to 7"},
        {"\"frames\": [", "\"sounds\": [{\"file\": \"s.mp3\", \"tones\": [[440, 100]]}], \"frames\": [",
         "sounds[0].file: the file name must end in .wav or .mid"},
        {"\"frames\": [", "\"sounds\": [{\"file\": \"s.mid\", \"notes\": [[128, 100]]}], \"frames\": [",
         "sounds[0].notes: expected keys from 0 (a rest) to 127"},
        {"\"picture\": {\"file\": \"p.bmp\"}",
         "\"picture\": {\"file\": \"p.bmp\"}, \"animation\": {\"file\": \"p.gif\", \"frames\": [{}]}",
         "a hotspot has either a \"picture\" or an \"animation\""},
        {"\"frames\": [", "\"videos\": [{\"file\": \"v.avi\", \"size\": [8, 8], \"frames\": []}], \"frames\": [",
         "videos[0].frames: expected at least one frame"},
    };
    // A description that parses is recorded as a failure and the loop goes on. An exception other
    // than DescriptionError escapes and ends the test.
    for (const Case& c : cases) {
        try {
            ParseDescription(Replaced(c.from, c.to));
            ADD_FAILURE() << "accepted: " << c.to.toStdString();
        } catch (const DescriptionError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << "got: " << e.what() << "\nwanted: " << c.message;
        }
    }
}

// `state` collects what the player would have shown, such as dialog texts, so tests can require
// that loading raised none. `dir` is created on construction and removed with the fixture.
class GeneratedGame : public ::testing::Test {
protected:
    // Writes `json` as a game and makes it the player's project.
    void Generate(const QByteArray& json) {
        // Parsing happens here too, so a description error surfaces as an exception in the test
        // rather than as an unwritten game.
        WriteProject(ParseDescription(json), dir.path());
        // The player's loaders are called afterwards with no path at all, so they can only find
        // this folder through this call.
        SetProjectPaths(dir.path());
    }
    QString File(const QString& relative) const { return dir.filePath(relative); }

    CleanState state;
    QTemporaryDir dir;
};

// Compares the fields one by one. The macro turns each field name into the failure text, so a
// mismatch names the value that landed in the wrong place.
void ExpectSameInformation(const ProjectInformation& read, const ProjectInformation& written) {
#define EXPECT_READ_BACK(field) EXPECT_EQ(read.field, written.field) << #field
    EXPECT_READ_BACK(ProjectName);
    EXPECT_READ_BACK(GameTitle);
    EXPECT_READ_BACK(StartFrame);
    EXPECT_READ_BACK(GameVersion);
    EXPECT_READ_BACK(GameWidth);
    EXPECT_READ_BACK(GameHeight);
    EXPECT_READ_BACK(AuthorName);
    EXPECT_READ_BACK(AuthorEmail);
    EXPECT_READ_BACK(AuthorWebSite);
    EXPECT_READ_BACK(OfferResolutionChange);
    EXPECT_READ_BACK(WelcomeScheme);
    EXPECT_READ_BACK(DisableLoadGame);
    EXPECT_READ_BACK(DisableSaveGame);
    EXPECT_READ_BACK(InventorySpacingX);
    EXPECT_READ_BACK(InventorySpacingY);
    EXPECT_READ_BACK(InventoryEnabled);
    EXPECT_READ_BACK(InventoryOpenAnimated);
    EXPECT_READ_BACK(InventoryCloseAnimated);
    EXPECT_READ_BACK(HideEmptyInventory);
    EXPECT_READ_BACK(OpenInventoryOnPickUp);
    EXPECT_READ_BACK(CustomInventoryPictures);
    EXPECT_READ_BACK(InventoryButtonPicture);
    EXPECT_READ_BACK(InventoryBackgroundPicture);
    EXPECT_READ_BACK(DisplayResolution);
    EXPECT_READ_BACK(DefaultCursorFile);
    EXPECT_READ_BACK(RunInWindow);
    EXPECT_READ_BACK(SkipWelcomeScreen);
    EXPECT_READ_BACK(HideProductLogo);
    EXPECT_READ_BACK(HideTransitionsOption);
    EXPECT_READ_BACK(HideEffectsOption);
    EXPECT_READ_BACK(DisableMenuBar);
#undef EXPECT_READ_BACK
}

// Every value of the General file in the order the player reads it: a value
// out of its place would land in another one. Each value is changed from its
// default alone (two flags swapped would pass unseen if both were set), then
// all of them together.
TEST_F(GeneratedGame, ThePlayerReadsTheProjectInformationBack) {
    // Each entry moves one General value away from its default: text, numbers, flags set true and
    // flags that default to true set false.
    const QByteArrayList changes{
        R"("ProjectName": "Замок")", R"("GameTitle": "Castle, the game")", R"("GameVersion": "2.1")",
        R"("AuthorName": "Ann")", R"("AuthorEmail": "a@b.c")", R"("AuthorWebSite": "www.x.y")",
        R"("OfferResolutionChange": 1)", R"("WelcomeScheme": "Blue")", R"("DisableLoadGame": true)",
        R"("DisableSaveGame": true)", R"("InventorySpacingX": 20)", R"("InventorySpacingY": 30)",
        R"("InventoryEnabled": false)", R"("InventoryOpenAnimated": false)", R"("InventoryCloseAnimated": false)",
        R"("HideEmptyInventory": false)", R"("OpenInventoryOnPickUp": false)", R"("CustomInventoryPictures": true)",
        R"("InventoryButtonPicture": "b.bmp")", R"("InventoryBackgroundPicture": "g.jpg")",
        R"("DisplayResolution": 2)", R"("DefaultCursorFile": "c.cur")", R"("RunInWindow": true)",
        R"("SkipWelcomeScreen": true)", R"("HideProductLogo": true)", R"("HideTransitionsOption": true)",
        R"("HideEffectsOption": true)", R"("DisableMenuBar": true)"};
    // Builds one project per change and a last one holding all of them joined by ", ". For 28
    // changes that gives 29 rounds.
    std::vector<QByteArray> projects;
    for (const QByteArray& change : changes) projects.push_back(change);
    projects.push_back(changes.join(", "));
    for (const QByteArray& values : projects) {
        SCOPED_TRACE(values.toStdString());
        // Inserts the values into the "project" object by extending its last key, GameHeight,
        // before the closing brace.
        const QByteArray json = Replaced(R"("GameHeight": 48})", R"("GameHeight": 48, )" + values + "}");
        // The expectation is what the parser made of the JSON rather than the JSON itself. The
        // round trip checked is therefore parse, write, then the player's read.
        const ProjectInformation written = ParseDescription(json).project;
        Generate(json);
        LoadProjectInformation();
        ExpectSameInformation(ProjectInfo(), written);
    }
    // Checked once after all rounds, so a dialog raised by any of the 29 loads fails the test.
    EXPECT_EQ(state.dialogs.Texts(), QStringList());
}

// The procedures come back through the player's loader, scrambled or not:
// Cyrillic letters pass the scrambling unchanged, quotes and lines longer
// than the key are shifted.
TEST_F(GeneratedGame, ThePlayerReadsTheProceduresBack) {
    // The expected text has the empty line kept as its own line, and quotes, braces, "|" and a
    // backtick all inside one line.
    const QStringList lines{"Function Greeting(sName)", "  Greeting = \"Привет, \" & sName & \"!\" ' {}|`",
                            "", "End Function"};
    // The flag is pasted into the JSON as a literal, so these must be the JSON words false and
    // true.
    for (const char* scrambled : {"false", "true"}) {
        SCOPED_TRACE(scrambled);
        state.dialogs.Clear();
        const QByteArray procedures = QByteArray(R"("procedures": {"scrambled": )") + scrambled +
                                      R"json(, "lines": ["Function Greeting(sName)",
            "  Greeting = \"Привет, \" & sName & \"!\" ' {}|`", "", "End Function"]},
          "frames": [)json";
        // Emptied and recreated each round, because WriteProject expects an empty folder. Without
        // this, a Config/More from the scrambled round would stay around for any later round.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        Generate(Replaced("\"frames\": [", procedures));
        LoadProjectInformation();
        // The player joins the procedure lines with CRLF, whether they were scrambled or not.
        EXPECT_EQ(LoadProcedures(), lines.join("\r\n"));
        // Config/More is written only when the procedures are scrambled.
        EXPECT_EQ(QFile::exists(File("Config/More")), QByteArray(scrambled) == "true");
        EXPECT_EQ(state.dialogs.Texts(), QStringList());
    }
}

// The water's files and the timer's transition, read back by the player's
// own readers: the .rwe items in their places, the mask as a picture of the
// rectangle's size with the water black, the transition in the frame file.
TEST_F(GeneratedGame, ThePlayerReadsTheWaterAndTheTimerTransitionBack) {
    // Water goes on frame B, the one with a background picture, since a plain colour frame carries
    // no water. The mask paints the left half, 10 of the 20 pixels, black.
    Generate(Replaced(R"("timer": {"seconds": 1, "target": "A"})",
                      R"("timer": {"seconds": 1, "target": "A", "transition": {"number": 4, "milliseconds": 750}},
                         "water": {"rect": [3, 4, 20, 10], "setting": 6, "speed": -2, "reversed": true,
                                   "mask": {"shapes": [{"rect": [0, 0, 10, 10], "fill": "#000000"}]}})"));
    // The first six items of the .rwe file are skipped. Then come the rectangle 3, 4, 20, 10, the
    // setting 6, the speed -2 and the reversed flag, and nothing after them.
    RecordReader effect = RecordReader::Open(ProjectPaths().FramesPath + "B.rwe");
    effect.SkipItems(6);
    for (const int expected : {3, 4, 20, 10, 6, -2}) EXPECT_EQ(effect.ReadInteger(), expected);
    EXPECT_TRUE(effect.ReadBoolean());
    EXPECT_TRUE(effect.AtEnd());
    // The mask takes the rectangle's width and height, 20 x 10, not the game size. Pixel x=2 lies
    // inside the painted 0..9 columns and x=15 lies outside them.
    const QImage mask = LoadPictureFile(File("Frames/B.rwm")).Image();
    ASSERT_EQ(mask.size(), QSize(20, 10));
    EXPECT_EQ(QColor(mask.pixel(2, 5)), QColor(Qt::black)) << "water";
    EXPECT_EQ(QColor(mask.pixel(15, 5)), QColor(Qt::white)) << "still where nothing is painted";

    RecordReader header = RecordReader::Open(ProjectPaths().FramesPath + "B.fme");
    FrameFile frame;
    // The channel callback does nothing here, because only the timer fields of the frame file are
    // checked.
    ReadFrameFile(header, frame, [](int, const ChannelSettings&) {});
    EXPECT_EQ(frame.TimerWithTransition, true);
    EXPECT_EQ(frame.TimerTransitionDuration, 750);
    EXPECT_EQ(frame.TimerTransitionNumber, 4);
    // Frame A has no water, so no effect file should be written for it.
    EXPECT_FALSE(QFile::exists(File("Frames/A.rwe"))) << "only frames with water get the files";
}

// Covers numbers of zero, negative and beyond 65535, and every offset from 1 to 93. The line holds
// Cyrillic letters, a quote, a brace and a tab, and is longer than the key, so the key has to
// repeat. ASSERT stops at the first failing pair rather than reporting thousands of them.
TEST(ScrambleLine, TheUnscramblingGivesEveryLineBack) {
    const QString line = QString::fromUtf8("  x = \"Жёлтый, 1 } \" & Chr(9) & a(3)\t' the key wraps after 21 characters");
    for (const qint32 number : {0, 389, 70000, -5})
        for (int offset = 1; offset <= 93; ++offset)
            ASSERT_EQ(DecryptString(ScrambleLine(line, number, offset), number), line) << number << " " << offset;
    // An empty line scrambles to an empty string, so it gets no header character either.
    EXPECT_EQ(ScrambleLine("", 389, 1), "");
}

// The player takes a pointer's hot spot from the cursor file itself, and
// what the drawing leaves clear must stay clear on the screen.
TEST_F(GeneratedGame, TheCursorKeepsItsHotSpotAndItsClearParts) {
    // A 16 x 24 cursor with its hot spot near the bottom left and a red square covering pixels
    // 4..11 on both axes.
    Generate(Replaced(R"({"file": "c.cur", "hotSpot": [0, 0]})",
                      R"({"file": "c.cur", "size": [16, 24], "hotSpot": [3, 20],
                          "shapes": [{"rect": [4, 4, 8, 8], "fill": "#ff0000"}]})"));
    const Picture cursor = LoadPictureFile(File("Icons/c.cur"));
    EXPECT_EQ(cursor.HotSpot(), QPoint(3, 20));
    EXPECT_EQ(cursor.Image().size(), QSize(16, 24));
    // Pixel (0,0) lies outside the square, so it must read fully transparent rather than as some
    // colour.
    EXPECT_EQ(qAlpha(cursor.Image().pixel(0, 0)), 0);
    // Pixel (8,8) lies inside the square, so it reads as the exact fill, opaque red.
    EXPECT_EQ(cursor.Image().pixel(8, 8), qRgb(255, 0, 0));
}

// The folder holds only notes.txt and has no Config/General, so it does not count as a project.
TEST(ReplaceProject, AFolderThatIsNoProjectIsLeftAlone) {
    CleanState state;
    FixtureProject folder;
    folder.WriteText("notes.txt", "mine");
    try {
        ReplaceProject(ParseDescription(kGame), folder.Path());
        ADD_FAILURE() << "replaced a folder that holds no project";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("not replaced"), std::string::npos) << e.what();
    }
    // The refusal must leave the user's file unchanged and must not write any of the new game into
    // the folder.
    EXPECT_EQ(folder.ReadBytes("notes.txt"), "mine");
    EXPECT_FALSE(folder.Exists("Config"));
}

// Regenerating leaves exactly the new game: files of frames that are gone do
// not linger, the hidden files of version control stay.
TEST(ReplaceProject, AnEarlierGameIsReplacedWhole) {
    // WriteGeneral marks the folder as a project. Old.fme is a frame absent from kGame, and
    // .gitattributes is a hidden file that has to survive the replacement.
    CleanState state;
    FixtureProject folder;
    folder.WriteGeneral().WriteText("Frames/Old.fme", "1").WriteText(".gitattributes", "* -text\n");
    ReplaceProject(ParseDescription(kGame), folder.Path());
    EXPECT_FALSE(folder.Exists("Frames/Old.fme"));
    EXPECT_TRUE(folder.Exists("Frames/A.fme"));
    EXPECT_TRUE(folder.Exists("FramesData/A.fm2"));
    EXPECT_EQ(folder.ReadBytes(".gitattributes"), "* -text\n");
    // Lists the parent folder, hidden entries included, to make sure no "-new-" or "-old-" folder
    // remains beside the project after the swap.
    const QStringList left = QDir(folder.Path() + "..").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : left) EXPECT_FALSE(name.contains("-new-") || name.contains("-old-")) << name.toStdString();
}

// The description file named by STORYLOOM_DEMO_DESCRIPTION has to load without error.
TEST(DemoGame, TheDescriptionIsValid) { EXPECT_NO_THROW(LoadDescription(STORYLOOM_DEMO_DESCRIPTION)); }

// The base game with items picked up from its hotspot, one combination, an
// item action and a welcome scheme.
QByteArray ItemsGame() {
    // The WelcomeScheme name "S" set here must match the welcomeScheme object appended below.
    QByteArray json = kGame;
    json.replace(R"("GameHeight": 48})", R"("GameHeight": 48, "WelcomeScheme": "S"})");
    // Adds to the hotspot a pick-up of item k, and an action for item g that makes it disappear
    // and sets V to true.
    json.replace(R"("action": {"goTo": "B", "script": "x = 1"}})",
                 R"("action": {"goTo": "B", "script": "x = 1"}, "pickUp": "k",
                     "itemActions": [{"item": "g", "action": {"disappear": true, "variable": {"name": "V", "to": true}}}]})");
    // Replaces the end of the frames array and the closing brace to append the items, the
    // combination k on l and the scheme S. The scheme has four pictures and three colours.
    json.replace("\n  ]\n}", R"(
  ],
  "items": [{"name": "k", "icon": {"file": "k.bmp"}}, {"name": "l", "icon": {"file": "l.bmp"}},
            {"name": "g", "icon": {"file": "g.bmp", "size": [16, 16]}}],
  "combinations": [{"dragged": "k", "target": "l", "removeDragged": true, "newItem": "g", "script": "V.Value = 1"}],
  "welcomeScheme": {"name": "S", "pictures": [{"file": "s.bmp"}, {"file": "l.bmp"}, {"file": "e.bmp"},
                                               {"file": "t.bmp", "size": [8, 8]}],
                    "colours": ["#010203", "#040506", "#070809"], "titleHidden": true}
})");
    return json;
}

// Works like Replaced, but starts from ItemsGame, so the item cases change one place in that game.
QByteArray ItemsReplaced(const QByteArray& from, const QByteArray& to) {
    QByteArray json = ItemsGame();
    EXPECT_TRUE(json.contains(from)) << from.toStdString();
    return json.replace(from, to);
}

TEST(DemoDescription, ItemMistakesAreNamedWithTheirPlace) {
    // The items game must parse before any case, for the same reason as TheBaseGameIsValid.
    EXPECT_NO_THROW(ParseDescription(ItemsGame()));
    struct Case {
        QByteArray from, to;
        std::string message;
    };
    // Here "items[0]" names the first item even though the duplicate introduced is the second
    // entry, since the existing k was given first. Giving a scheme three pictures, or five
    // colours, shows that it takes exactly four pictures and three or four colours.
    const std::vector<Case> cases{
        {"\"pickUp\": \"k\"", "\"pickUp\": \"x\"", "hotspots[0].pickUp: no item is called \"x\""},
        {"\"newItem\": \"g\"", "\"newItem\": \"q\"", "combinations[0].newItem: no item is called \"q\""},
        {"\"target\": \"l\"", "\"target\": \"m\"", "combinations[0].target: no item is called \"m\""},
        {"{\"item\": \"g\"", "{\"item\": \"h\"", "itemActions[0].item: no item is called \"h\""},
        {"\"V.Value = 1\"", "\"a | b\"", "combinations[0].script: a script cannot contain \"|\""},
        {"{\"name\": \"l\", \"icon\"", "{\"name\": \"k\", \"icon\"", "items[0]: two items are called \"k\""},
        {"\"icon\": {\"file\": \"l.bmp\"}", "\"icon\": {\"file\": \"p.bmp\"}", "picture \"p.bmp\" is drawn twice"},
        {"\"WelcomeScheme\": \"S\"", "\"WelcomeScheme\": \"T\"", "project.WelcomeScheme: must name the scheme \"S\""},
        {"{\"file\": \"e.bmp\"},", "", "welcomeScheme.pictures: expected four pictures"},
        {"\"#070809\"]", "\"#070809\", \"#000000\", \"#000000\"]", "welcomeScheme.colours: expected 3 or 4 colours"},
    };
    for (const Case& c : cases) {
        try {
            ParseDescription(ItemsReplaced(c.from, c.to));
            ADD_FAILURE() << "accepted: " << c.to.toStdString();
        } catch (const DescriptionError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << "got: " << e.what() << "\nwanted: " << c.message;
        }
    }
}

// Reads every item of a record file up to its end and keeps only the text of each.
QStringList ItemsOf(const QString& path) {
    RecordReader reader = RecordReader::Open(path);
    QStringList items;
    while (!reader.AtEnd()) items << reader.ReadItem().text;
    return items;
}

// What the player reads from the item files, the combination, the pick-up
// and item-action records and the scheme.
TEST_F(GeneratedGame, ThePlayerReadsTheItemsAndTheSchemeBack) {
    // Item files go to Areas: <item>.obj holds the icon file name, and an icon's "size" sets the
    // picture size, so g.bmp comes out 16 x 16.
    Generate(ItemsGame());
    EXPECT_EQ(ItemsOf(File("Areas/k.obj")), QStringList({"k.bmp"}));
    EXPECT_EQ(LoadPictureFile(File("Areas/g.bmp")).Image().size(), QSize(16, 16));
    // A combination is stored as <dragged>_on_<target>.drg. The true removeDragged and the new
    // item g appear among its values, followed by a condition and the script.
    EXPECT_EQ(ItemsOf(File("Areas/k_on_l.drg")),
              QStringList({"1", "0", "1", "g", "0", "0", "0", "#TRUE#", "V.Value = 1"}));
    // The pick-up record of frame A holds the frame name, the count 1 and the item k. A separator
    // line follows it.
    EXPECT_EQ(ItemsOf(File("FramesData/A.fm4")),
              QStringList({"A", "1", "", "", "", "", "", "", "", "", "1", "k", "----- SEPARATOR -----"}));
    // The item action sits in frame A's .fm0. Its second entry names the record "1_g.drg", which
    // is built from a number and the item name.
    const QStringList itemAction = ItemsOf(File("FramesData/A.fm0"));
    ASSERT_GE(itemAction.size(), 16);
    EXPECT_EQ(itemAction[1], "1_g.drg");
    EXPECT_EQ(itemAction.mid(10, 6), QStringList({"1", "V", "#FALSE#", "#TRUE#", "#FALSE#", "0"}));
    EXPECT_EQ(itemAction[19], "1"); // A10: the item is used up
    // Frame B has no pick-up, so it gets no .fm4 at all.
    EXPECT_FALSE(QFile::exists(File("FramesData/B.fm4")));

    const SchemeFile scheme = ReadSchemeFile(ProjectPaths().SchemesPath, "S");
    EXPECT_TRUE(scheme.found);
    EXPECT_EQ(scheme.pictures, QStringList({"s.bmp", "l.bmp", "e.bmp", "t.bmp"}));
    // Each "#RRGGBB" colour comes back with red in the low byte, so "#010203" reads as 0x030201.
    EXPECT_EQ(scheme.colors, (std::vector<VbColor>{0x030201, 0x060504, 0x090807}));
    EXPECT_EQ(scheme.titleHidden, std::optional<bool>(true));
    // The description gives no logo variant, so the written scheme carries 0.
    EXPECT_EQ(scheme.logoVariant, std::optional<qint16>(0));
    // The scheme's t.bmp is stored under the scheme's own folder and keeps the 8 x 8 size given in
    // the description.
    EXPECT_EQ(LoadPictureFile(NativePath(SchemeFilePath(ProjectPaths().SchemesPath, "S", "t.bmp"))).Image().size(), QSize(8, 8));
}

} // namespace
} // namespace storyloom::demo
