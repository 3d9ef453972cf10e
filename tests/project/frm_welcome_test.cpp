/*
 * Drives frmWelcome, the welcome window, through the same start-up the program uses. Project
 * information is written, InitializeProject and SaveDisplayMode run, and Form_Load lays the window
 * out. The fixture fakes a 1280 x 1024 display and replaces the link opener and the start-game
 * handler with recorders, restoring both in its destructor. Tests vary the project information,
 * the Schemes/Blue/Scheme.txt records and Config/Texts. They then check control visibility,
 * positions in twips, colours, rendered pixels, shown dialogs and saved settings. Clicks and drags
 * go through the window's canvas, as mouse input would.
 */
#include "platform/runtime_error.h"
#include "platform/settings_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/renderer.h"
#include "platform/ui/twips.h"
#include "project/frm_welcome.h"
#include "project/initialize_project.h"
#include "project/interface_texts.h"
#include "project/program_start.h"
#include "project/project_information.h"
#include "project/resolutions.h"
#include "project/welcome_links.h"
#include "support/clean_state.h"
#include "support/fake_display.h"
#include "support/fixture_project.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <memory>

namespace storyloom {
namespace {

// Colours as the scheme file stores them (0x00BBGGRR).
constexpr int kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kGrey = 0x808080;

// A project on a 1280 x 1024 desktop, so that every resolution the game asks
// for has to be offered; tests change the information and the scheme, then
// open the window.
class WelcomeWindow : public ::testing::Test {
protected:
    WelcomeWindow() {
        info.GameTitle = "The Lost Key";
        SetDisplaySettleTime(0);
        // Records each URL and reports success, so link tests see exactly what would have been
        // opened without launching anything. The previous opener is kept for the destructor.
        previousOpener = SetLinkOpener([this](const QUrl& url) {
            opened << url.toString();
            return true;
        });
        // Counts starts and, when startFails is set, throws a file-not-found RuntimeError so the
        // window's failure path runs.
        previousStart = SetStartGameHandler([this] {
            ++started;
            if (startFails) throw RuntimeError(RuntimeError::FileNotFound);
        });
    }
    // Puts back the handlers the constructor swapped in, so later tests get the ones they had
    // before.
    ~WelcomeWindow() override {
        SetLinkOpener(previousOpener);
        SetStartGameHandler(previousStart);
    }

    // Start-up as the program does it, then the window's layout.
    frmWelcome& Open() {
        // Written before InitializeProject reads it, so each call picks up whatever the test just
        // changed in info.
        p.WriteGeneral(info);
        InitializeProject(p.Path());
        SaveDisplayMode();
        // Assigning a new unique_ptr destroys any window opened earlier in the same test, so each
        // case in a loop starts from a fresh window.
        window = std::make_unique<frmWelcome>();
        // Hooked before Form_Load so that every unload during the test is counted.
        window->onUnload = [this] { ++unloads; };
        window->Form_Load();
        return *window;
    }

    // Scheme "Blue" with the given items after its three leading ones.
    void WriteScheme(std::vector<RecordValue> items) {
        // The three leading items, the scheme name, an empty string and 0, are the same in every
        // test, so only what follows them varies.
        info.WelcomeScheme = "Blue";
        items.insert(items.begin(), {"Blue", "", 0});
        p.Write("Schemes/Blue/Scheme.txt", items);
    }

    // Renders the whole form to an image and reads one pixel in window coordinates, so painting
    // can be checked under the controls.
    QRgb PixelAt(int x, int y) const { return RenderControl(*window->Form).pixel(x, y); }
    // A left click at a pixel of the window, as the mouse gives it.
    void ClickAt(QPoint at) const {
        // A press and a release at the same point make one click, both with the left button.
        window->canvas().PressAt(at, kLeftButton, 0);
        window->canvas().ReleaseAt(at, kLeftButton, 0);
    }

    CleanState state;
    FakeDisplay display{{1280, 1024}};
    FixtureProject p;
    ProjectInformation info = FixtureProject::DemoInformation();
    std::unique_ptr<frmWelcome> window;
    QStringList opened;
    int started = 0;
    bool startFails = false;
    int unloads = 0;
    LinkOpener previousOpener;
    std::function<void()> previousStart;
};

// --- Rows ------------------------------------------------------------------------

TEST_F(WelcomeWindow, RowsFollowOneAnotherInStepsOf255AndTheWindowFitsThem) {
    struct Case {
        const char* version;
        const char* author;
        const char* email;
        const char* site;
        int offer;
        // Tops of the rows shown (version, author, e-mail, site, offer);
        // -1 for a row that is hidden.
        int tops[5];
        int height;
    };
    // Shown rows start at 3000 and each next one is 255 lower. The height is the last top plus
    // 405, or 3150 with no rows. With all five rows, the offer sits at 4020 and the window is 4425
    // tall. Only offer value 1 shows the resolution row; 2 hides it like 0.
    const Case cases[] = {
        {"", "", "", "", 0, {-1, -1, -1, -1, -1}, 3150},
        {"1.0", "Ann", "ann@example.org", "example.org", 1, {3000, 3255, 3510, 3765, 4020}, 4425},
        {"", "", "ann@example.org", "", 1, {-1, -1, 3000, -1, 3255}, 3660},
        {"2.1", "", "", "example.org", 0, {3000, -1, -1, 3255, -1}, 3660},
        {"", "Ann", "", "", 2, {-1, 3000, -1, -1, -1}, 3405},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + "/" + c.author + "/" + c.email + "/" + c.site);
        info.GameVersion = c.version;
        info.AuthorName = c.author;
        info.AuthorEmail = c.email;
        info.AuthorWebSite = c.site;
        info.OfferResolutionChange = qint16(c.offer);
        frmWelcome& w = Open();
        // Each row pairs a value with its caption. The version has no caption, so it pairs with
        // itself, and the offer row pairs the label with its check box.
        const std::pair<VisualControl*, VisualControl*> rows[] = {{w.txtVersion, w.txtVersion},
                                                                  {w.txtAuthor, w.lblAuthor},
                                                                  {w.txtEmail, w.lblEmail},
                                                                  {w.txtHomepage, w.lblHomepage},
                                                                  {w.lblResolution, w.chkResolution}};
        for (int i = 0; i < 5; ++i) {
            auto [value, caption] = rows[i];
            EXPECT_EQ(value->Visible(), c.tops[i] >= 0) << value->Name().toStdString();
            EXPECT_EQ(caption->Visible(), c.tops[i] >= 0) << caption->Name().toStdString();
            if (c.tops[i] < 0) continue;
            EXPECT_EQ(value->Top(), c.tops[i]) << value->Name().toStdString();
            // The check box sits 45 below its label's top, while every other caption shares its
            // value's top.
            EXPECT_EQ(caption->Top(), caption == w.chkResolution ? c.tops[i] + 45 : c.tops[i]);
        }
        EXPECT_EQ(w.Form->Height(), c.height);
        EXPECT_EQ(w.Form->Width(), 4800);
        // Twips convert to pixels at 15 per pixel here, so a width of 4800 gives 320, and the
        // height divides the same way.
        EXPECT_EQ(w.size(), QSize(320, c.height / 15));
    }
}

TEST_F(WelcomeWindow, RowsShowTheProjectsValuesUnderTheTextsCaptions) {
    info.GameVersion = "1.0";
    info.AuthorName = "Ann";
    info.AuthorEmail = "ann@example.org";
    info.AuthorWebSite = "example.org";
    frmWelcome& w = Open();
    EXPECT_EQ(w.txtAdventureName->Caption(), "The Lost Key");
    EXPECT_EQ(w.txtVersion->Caption(), "1.0");
    EXPECT_EQ(w.txtAuthor->Caption(), "Ann");
    EXPECT_EQ(w.txtEmail->Caption(), "ann@example.org");
    EXPECT_EQ(w.txtHomepage->Caption(), "example.org");
    EXPECT_EQ(w.lblAuthor->Caption(), "Created By:");
    EXPECT_EQ(w.lblEmail->Caption(), "E-mail:");
    EXPECT_EQ(w.lblHomepage->Caption(), "Web site:");
}

// A second fake display at the game's 800 x 600 is expected to be the one the window sees.
// Resolution 1 already matches it, so the offer row hides and the height falls back to 3150.
TEST_F(WelcomeWindow, NoResolutionOfferWhenTheDisplayAlreadyHasTheGamesResolution) {
    FakeDisplay atGameSize({800, 600});
    info.GameVersion = "";
    info.OfferResolutionChange = 1;
    info.DisplayResolution = 1;
    frmWelcome& w = Open();
    EXPECT_FALSE(w.chkResolution->Visible());
    EXPECT_FALSE(w.lblResolution->Visible());
    EXPECT_EQ(w.Form->Height(), 3150);
}

// --- The resolution offer ---------------------------------------------------------------

TEST(ResolutionOffer, TheTextEndsInTheGamesResolution) {
    struct Case {
        const char* offer;
        int resolution;
        const char* expected;
    };
    // Indexes 0, 1 and 2 give 640x480, 800x600 and 1024x768; any other index returns the text
    // unchanged. A trailing size written with x, X or *, with or without spaces, is replaced.
    // Otherwise trailing spaces and a final full stop are dropped, and a space, the size and a
    // full stop are appended.
    const Case cases[] = {
        {"Change display resolution to", 0, "Change display resolution to 640x480."},
        {"Change display resolution to", 1, "Change display resolution to 800x600."},
        {"Change display resolution to", 2, "Change display resolution to 1024x768."},
        {"Change display resolution to", 5, "Change display resolution to"},
        {"Change display resolution to", -1, "Change display resolution to"},
        {"Change display resolution to 640 x 480.", 1, "Change display resolution to 800x600."},
        {"Change display resolution to 640X480.", 2, "Change display resolution to 1024x768."},
        {"Change display resolution to 640*480", 1, "Change display resolution to 800x600."},
        {"Change display resolution to 640 * 480.", 0, "Change display resolution to 640x480."},
        {"Switch to   ", 1, "Switch to 800x600."},
        {"Switch to.", 1, "Switch to 800x600."},
        {".", 1, ". 800x600."},
        {"640x480", 1, "640x480 800x600."},
        {" 640x480", 1, " 800x600."},
        {"", 2, " 1024x768."},
        {"Разрешение 640x480.", 1, "Разрешение 800x600."},
    };
    // An old size counts only after other text, so " 640x480" becomes " 800x600." while a bare
    // "640x480" is kept and the new size is added after it. A lone full stop and an empty text are
    // kept as they are.
    for (const Case& c : cases)
        EXPECT_EQ(ResolutionOfferText(QString::fromUtf8(c.offer), c.resolution), QString::fromUtf8(c.expected))
            << c.offer << " / " << c.resolution;
}

TEST_F(WelcomeWindow, TheOfferLabelReadsTheTextsEntrySeven) {
    info.OfferResolutionChange = 1;
    info.DisplayResolution = 1;
    // The texts file has a leading 2, five empty items, then a count of 7 followed by seven texts.
    // The seventh is the offer, whose old size is replaced with the game's 800x600.
    p.Write("Config/Texts", {2, "", "", "", "", "", 7, "Start", "Load", "Exit", "By:", "Mail:", "Site:",
                             "Change display resolution to 640 x 480."});
    frmWelcome& w = Open();
    EXPECT_EQ(w.lblResolution->Caption(), "Change display resolution to 800x600.");
}

TEST_F(WelcomeWindow, TheBoxShowsTheStoredChoiceAndTheLabelTogglesAndStoresIt) {
    struct Case {
        const char* stored; // nullptr: nothing stored
        int ticked;
    };
    // Nothing stored ticks the box, and only "0" leaves it unticked, so any other stored text,
    // even "yes" or "7", reads as ticked.
    const Case cases[] = {{nullptr, 1}, {"0", 0}, {"1", 1}, {"yes", 1}, {"7", 1}};
    info.OfferResolutionChange = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        if (c.stored) SettingsStore::Current().Save("Software", "Demo", "ChangeResolution", c.stored);
        frmWelcome& w = Open();
        EXPECT_EQ(w.chkResolution->Value(), c.ticked);
        // Clicking the label flips the box and saves "0" or "1", replacing whatever text was
        // stored; a second click flips it back.
        w.lblResolution_Click();
        EXPECT_EQ(w.chkResolution->Value(), 1 - c.ticked);
        EXPECT_EQ(SettingsStore::Current().Get("Software", "Demo", "ChangeResolution", ""),
                  QString::number(1 - c.ticked));
        w.lblResolution_Click();
        EXPECT_EQ(SettingsStore::Current().Get("Software", "Demo", "ChangeResolution", ""), QString::number(c.ticked));
    }
}

TEST_F(WelcomeWindow, ClickingTheBoxItselfTogglesItThroughTheCanvas) {
    info.OfferResolutionChange = 1;
    frmWelcome& w = Open();
    // The box starts ticked here, so the click on it unticks it and the later label click ticks it
    // again, leaving "1" saved.
    const QPoint box = w.chkResolution->RectPx().center();
    ClickAt(box);
    EXPECT_EQ(w.chkResolution->Value(), 0);
    const QPoint label = w.lblResolution->RectPx().topLeft() + QPoint(2, 2);
    ClickAt(label);
    EXPECT_EQ(w.chkResolution->Value(), 1);
    EXPECT_EQ(SettingsStore::Current().Get("Software", "Demo", "ChangeResolution", ""), "1");
}

// --- Schemes ---------------------------------------------------------------------

TEST_F(WelcomeWindow, WithoutASchemeFileTheButtonsAreTextsFromTheTable) {
    // Both an empty scheme name and a name with no scheme file fall back to captions from the
    // texts table, with no pictures and no tile.
    for (const char* scheme : {"", "Missing"}) {
        SCOPED_TRACE(scheme);
        info.WelcomeScheme = scheme;
        frmWelcome& w = Open();
        // These are the texts-table captions, which differ from the designed ones a scheme kept at
        // count 0 shows.
        const QString expected[] = {"Start", "  Загр...", "Уйти"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(w.lblButton[i]->Visible());
            EXPECT_EQ(w.lblButton[i]->Caption(), expected[i]);
            EXPECT_FALSE(w.Img[i]->Visible());
        }
        EXPECT_TRUE(w.Form->BackgroundTile().IsNull());
    }
}

TEST_F(WelcomeWindow, PictureButtonsReplaceTextButtonsOneByOne) {
    p.WritePicture("Schemes/Blue/start.bmp", {90, 20}, Qt::red);
    p.WritePicture("Schemes/Blue/EXIT.png", {60, 20}, Qt::green);
    p.WritePicture("Schemes/Blue/tile.bmp", {8, 8}, QColor(10, 20, 30));
    // The picture count is four: start, load, exit and the background tile. "[None]" leaves load
    // as text. Then come a colour count of 3 and three colours. exit.png still finds EXIT.png, so
    // file names match regardless of case.
    WriteScheme({4, "start.bmp", "[None]", "exit.png", "tile.bmp", 3, kGrey, kBlue, kRed});
    frmWelcome& w = Open();
    EXPECT_TRUE(w.Img[0]->Visible());
    EXPECT_FALSE(w.lblButton[0]->Visible());
    EXPECT_FALSE(w.Img[1]->Visible());
    EXPECT_TRUE(w.lblButton[1]->Visible());
    EXPECT_EQ(w.lblButton[1]->Caption(), "  Загр...");
    EXPECT_TRUE(w.Img[2]->Visible());
    EXPECT_FALSE(w.lblButton[2]->Visible());
    EXPECT_FALSE(w.Img[3]->Visible()) << "the tile is painted, not shown";
    // Load keeps its slot while shown as text, so exit stays at 2040. The start picture is
    // centred, (320 - 90) / 2 = 115 pixels from the left, with its top at 1080 / 15 = 72.
    EXPECT_EQ(w.Img[0]->Top(), 1080);
    EXPECT_EQ(w.Img[2]->Top(), 2040);
    EXPECT_EQ(w.Img[0]->RectPx(), QRect(115, 72, 90, 20)) << "centred";
    // The tile covers the background, under the controls.
    EXPECT_EQ(PixelAt(1, 1), qRgb(10, 20, 30));
    EXPECT_EQ(PixelAt(319, w.height() - 1), qRgb(10, 20, 30));
    EXPECT_EQ(PixelAt(160, 75), qRgb(255, 0, 0));
}

TEST_F(WelcomeWindow, APictureThatCannotBeLoadedLeavesATextButton) {
    p.WriteBytes("Schemes/Blue/broken.bmp", "BMnot a picture");
    WriteScheme({3, "missing.bmp", "broken.bmp", "[default]"});
    frmWelcome& w = Open();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(w.Img[i]->Visible()) << i;
        EXPECT_TRUE(w.lblButton[i]->Visible()) << i;
    }
    // Exit falls back to the texts-table caption, because "[default]" does not count as a picture.
    EXPECT_EQ(w.lblButton[2]->Caption(), "Уйти");
    EXPECT_TRUE(state.dialogs.shown().empty()) << "scheme problems are silent";
}

TEST_F(WelcomeWindow, ASchemeThatEndsEarlyLeavesTheDesignedButtons) {
    struct Case {
        const char* what;
        std::vector<RecordValue> items;
    };
    // A picture count of 0 and an empty list after the leading items both stop the reading early.
    // The designed captions stay, and the colours listed after them are never applied.
    const Case cases[] = {{"count 0", {0, "start.bmp", 3, kRed, kRed, kRed}}, {"no count", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteScheme(c.items);
        frmWelcome& w = Open();
        const QString designed[] = {"Start", "Load", "Exit"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(w.lblButton[i]->Visible());
            EXPECT_EQ(w.lblButton[i]->Caption(), designed[i]);
        }
        EXPECT_NE(w.Form->BackColor(), VbColor(kRed));
        EXPECT_TRUE(state.dialogs.shown().empty());
    }
}

TEST_F(WelcomeWindow, ColoursGoToBackgroundTitleLabelsAndWithAFourthToTheButtons) {
    info.GameVersion = "1.0";
    info.AuthorName = "Ann";
    for (int count : {3, 4, 9}) {
        SCOPED_TRACE(count);
        // One picture slot set to "[none]", then the colour count and four colours for the
        // background, the title, the information labels and the buttons. The button colour applies
        // only when the count is at least 4, otherwise the buttons stay black, and a count of 9
        // with four colours present still works.
        WriteScheme({1, "[none]", count, kGrey, kBlue, kRed, kGreen});
        frmWelcome& w = Open();
        EXPECT_EQ(w.Form->BackColor(), VbColor(kGrey));
        EXPECT_EQ(w.txtAdventureName->ForeColor(), VbColor(kBlue));
        for (LabelControl* label : {w.txtVersion, w.lblAuthor, w.txtAuthor, w.lblEmail, w.txtEmail, w.lblHomepage,
                                    w.txtHomepage, w.lblResolution})
            EXPECT_EQ(label->ForeColor(), VbColor(kRed)) << label->Name().toStdString();
        for (LabelControl* button : w.lblButton)
            EXPECT_EQ(button->ForeColor(), count >= 4 ? VbColor(kGreen) : kVbBlack);
    }
}

TEST_F(WelcomeWindow, TheTitleFlagHidesTheTitle) {
    for (int flag : {0, 1, 2}) {
        // Three empty items follow the colours, then the title flag; only 0 keeps the title shown.
        WriteScheme({1, "[none]", 3, kGrey, kBlue, kRed, "", "", "", flag});
        EXPECT_EQ(Open().txtAdventureName->Visible(), flag == 0) << flag;
    }
}

// --- The logo -------------------------------------------------------------------

TEST_F(WelcomeWindow, TheLogoVariantComesFromTheSchemeAndStandsInTheCorner) {
    struct Case {
        int variant;
        bool flag;
        bool hide;
        int picture; // which of the four; the variants other than 0 and 1 keep the first
        int left;
    };
    // The flag adds 2 to the picture index, so variant 1 with the flag gives picture 3, while the
    // unknown variant 5 keeps picture 0. The flag also moves the logo left from 4560 to 4440.
    // HideProductLogo only hides the logo and does not change the picture.
    const Case cases[] = {
        {0, false, false, 0, 4560}, {1, false, false, 1, 4560}, {0, true, false, 2, 4440},
        {1, true, false, 3, 4440},  {5, true, false, 0, 4440},  {1, false, true, 1, 4560},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variant << " " << c.flag << " " << c.hide);
        info.HideProductLogo = c.hide;
        // The logo items follow the title flag: an empty item, the variant, then the flag.
        WriteScheme({1, "[none]", 3, kGrey, kBlue, kRed, "", "", "", 0, "", c.variant, c.flag});
        frmWelcome& w = Open();
        // Reading the scheme also copies the variant and the flag into the project information.
        EXPECT_EQ(ProjectInfo().LogoVariant, c.variant);
        EXPECT_EQ(ProjectInfo().UseLogoVariant, c.flag);
        EXPECT_EQ(w.imgLogo->Visible(), !c.hide);
        EXPECT_EQ(w.imgLogo->GetPicture(), w.imgLogos[c.picture]);
        EXPECT_EQ(w.imgLogo->Left(), c.left);
        // The top is 720 above the form's bottom; together with the bottom-edge check this makes
        // the logo 720 tall.
        EXPECT_EQ(w.imgLogo->Top(), w.Form->Height() - 720);
        // The picture of each position fills the corner; an unknown variant
        // keeps the narrow picture it had.
        if (c.variant == 0 || c.variant == 1) {
            EXPECT_EQ(w.imgLogo->Left() + w.imgLogo->Width(), 4800) << "the logo reaches the right edge";
        }
        EXPECT_EQ(w.imgLogo->Top() + w.imgLogo->Height(), w.Form->Height()) << "and the bottom edge";
    }
}

TEST_F(WelcomeWindow, WithoutASchemeTheLogoIsTheFirstVariantOnTop) {
    frmWelcome& w = Open();
    EXPECT_EQ(w.imgLogo->GetPicture(), w.imgLogos[0]);
    EXPECT_TRUE(w.imgLogo->IsShown());
    // Hit-testing at the logo's centre finding the logo shows it lies above the other controls
    // there.
    const QPoint inLogo = w.imgLogo->RectPx().center();
    EXPECT_EQ(ControlAt(*w.Form, inLogo), w.imgLogo);
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            EXPECT_NE(w.imgLogos[i].Image(), w.imgLogos[j].Image()) << "variants " << i << " and " << j;
}

// --- Load button placement ------------------------------------------------------------

TEST_F(WelcomeWindow, WithoutLoadTheExitTextTakesItsPlace) {
    struct Case {
        const char* what;
        bool disableLoad;
        bool emptyCaption;
    };
    const Case cases[] = {{"load disabled", true, false}, {"load caption empty", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        info.DisableLoadGame = c.disableLoad;
        // An empty second text removes the load button just as DisableLoadGame does.
        if (c.emptyCaption) p.Write("Config/Texts", {2, "", "", "", "", "", 3, "Start", "", "Exit"});
        frmWelcome& w = Open();
        EXPECT_FALSE(w.lblButton[1]->Visible());
        EXPECT_FALSE(w.Img[1]->Visible());
        // Exit moves up into load's slot at 1560, one 480 step below start's 1080.
        EXPECT_EQ(w.lblButton[2]->Top(), 1560);
        EXPECT_TRUE(w.lblButton[2]->Visible());
        // Removed so the next case and the final check use the default texts again.
        p.Remove("Config/Texts");
    }
    info.DisableLoadGame = false;
    // With load back at 1560, exit returns to 2040.
    EXPECT_EQ(Open().lblButton[2]->Top(), 2040);
}

// --- Buttons --------------------------------------------------------------------

TEST_F(WelcomeWindow, StartSwitchesTheResolutionOnlyWhenTheOfferIsTakenAndStartsTheGame) {
    struct Case {
        const char* what;
        int offer;
        bool ticked;
        bool skip;
        bool switches;
    };
    // The display switches to 800 x 600 only when the offer is 1, the box is ticked and the
    // welcome screen is not skipped. In every case the game starts once and the window hides.
    const Case cases[] = {
        {"offer taken", 1, true, false, true},
        {"box unticked", 1, false, false, false},
        {"no offer", 0, true, false, false},
        {"welcome screen skipped", 1, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The change record and the mode are reset each case so counts and the starting mode do
        // not carry over.
        display.changes.clear();
        display.SetMode({1280, 1024});
        info.OfferResolutionChange = qint16(c.offer);
        info.DisplayResolution = 1;
        info.SkipWelcomeScreen = c.skip;
        frmWelcome& w = Open();
        w.chkResolution->SetValue(c.ticked ? 1 : 0);
        w.show();
        started = 0;
        w.ClickButton(0);
        EXPECT_EQ(started, 1);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(display.changes.size(), c.switches ? 1u : 0u);
        if (c.switches) {
            EXPECT_EQ(display.changes[0].size, QSize(800, 600));
        }
    }
}

TEST_F(WelcomeWindow, AStartThatFailsIsReportedAndTheWindowStays) {
    // A throwing start handler must leave the window visible and show one critical dialog ending
    // in the load message, without unloading the window.
    frmWelcome& w = Open();
    w.show();
    startFails = true;
    w.ClickButton(0);
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(state.dialogs.shown().size(), 1u);
    EXPECT_TRUE(state.dialogs.shown()[0].request.text.endsWith(
        " Error loading the main program window. Try restarting the program."));
    EXPECT_EQ(state.dialogs.shown()[0].request.icon, MsgIcon::Critical);
    EXPECT_EQ(unloads, 0);
}

TEST_F(WelcomeWindow, ClicksOnTextAndPictureButtonsReachTheirButton) {
    p.WritePicture("Schemes/Blue/exit.bmp", {40, 20}, Qt::green);
    // Load stays a text button and exit becomes a picture, so clicks on both kinds of button are
    // tested.
    WriteScheme({3, "[none]", "[none]", "exit.bmp"});
    frmWelcome& w = Open();
    w.show();
    int loads = 0;
    const auto previousLoad = SetLoadGameHandler([&] {
        ++loads;
        EXPECT_FALSE(w.IsTopmost()) << "the load window must be able to come to the front";
    });
    ClickAt(w.lblButton[1]->RectPx().center());
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(w.isVisible());
    ClickAt(w.Img[2]->RectPx().center());
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(w.isVisible());
    // Restored here because the handler captures this test's local window and counter.
    SetLoadGameHandler(previousLoad);
    EXPECT_TRUE(state.dialogs.shown().empty());
}

TEST_F(WelcomeWindow, LoadWithoutALoadWindowDoesNothing) {
    // With an empty load handler, the load button is expected to do nothing at all.
    const auto previousLoad = SetLoadGameHandler({});
    frmWelcome& w = Open();
    w.show();
    w.ClickButton(1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(unloads, 0);
    EXPECT_TRUE(state.dialogs.shown().empty());
    SetLoadGameHandler(previousLoad);
}

TEST_F(WelcomeWindow, EscAndClosingTheWindowEndTheProgramOnce) {
    frmWelcome& w = Open();
    w.show();
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(&w, &other);
    EXPECT_EQ(unloads, 0);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Only Esc unloads here; the key press before it must not.
    QApplication::sendEvent(&w, &esc);
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(w.isVisible());
    // After the Esc unload, closing the window and clicking exit must not unload it a second time.
    w.close();
    w.ClickButton(2);
    EXPECT_EQ(unloads, 1);

    // A fresh window closed directly counts its own single unload.
    frmWelcome& again = Open();
    again.show();
    again.close();
    EXPECT_EQ(unloads, 2);
}

// --- Dragging ----------------------------------------------------------------------

TEST_F(WelcomeWindow, DraggingTheBackgroundOrTheInformationMovesTheWindow) {
    info.AuthorName = "Ann";
    info.AuthorEmail = "ann@example.org";
    frmWelcome& w = Open();
    w.show();
    struct Case {
        const char* what;
        QPoint at;
        bool moves;
    };
    // The background, the title and the plain captions and values drag the window, while the
    // e-mail link and the Start button do not.
    const Case cases[] = {
        {"background", {5, 5}, true},
        {"title", w.txtAdventureName->RectPx().topLeft() + QPoint(3, 3), true},
        {"author caption", w.lblAuthor->RectPx().topLeft() + QPoint(2, 2), true},
        {"author", w.txtAuthor->RectPx().topLeft() + QPoint(2, 2), true},
        {"e-mail caption", w.lblEmail->RectPx().topLeft() + QPoint(2, 2), true},
        {"e-mail link", w.txtEmail->RectPx().topLeft() + QPoint(2, 2), false},
        {"Start", w.lblButton[0]->RectPx().center(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint before = w.pos();
        w.canvas().PressAt(c.at, kLeftButton, 0);
        w.canvas().MoveTo(c.at + QPoint(10, 5), kLeftButton, 0);
        w.canvas().MoveTo(c.at + QPoint(10, 5), 0, 0);
        EXPECT_EQ(w.pos(), c.moves ? before + QPoint(10, 5) : before);
        // Let go somewhere harmless, away from any button.
        w.canvas().ReleaseAt({1, 1}, kLeftButton, 0);
        // Cleared so each case begins with no recorded dialogs.
        state.dialogs.Clear();
    }
    // Moving without the button held moves nothing.
    const QPoint before = w.pos();
    // Two moves without a button, 20 pixels apart, must leave the window where it was.
    w.canvas().MoveTo({5, 5}, 0, 0);
    w.canvas().MoveTo({25, 25}, 0, 0);
    EXPECT_EQ(w.pos(), before);
}

// --- Links ----------------------------------------------------------------------

TEST_F(WelcomeWindow, LinksAskFirstAndOpenOnlyAfterYes) {
    info.AuthorEmail = "ann@example.org";
    info.AuthorWebSite = "www.example.org";
    frmWelcome& w = Open();
    w.show();
    EXPECT_TRUE(w.IsTopmost()) << "the window starts above the others";
    struct Case {
        std::function<void()> click;
        const char* answer;
        MsgIcon icon;
        QString title;
        QString text;
        QString opened; // "" when nothing opens
    };
    const Case cases[] = {
        {[&] { w.txtEmail_Click(); }, "yes", MsgIcon::Question, "The Lost Key",
         "Do you want to open the default mail client to send an e-mail to: ann@example.org ?",
         "mailto:ann@example.org"},
        {[&] { w.txtEmail_Click(); }, "no", MsgIcon::Question, "The Lost Key",
         "Do you want to open the default mail client to send an e-mail to: ann@example.org ?", ""},
        {[&] { w.txtHomepage_Click(); }, "yes", MsgIcon::Question, "The Lost Key",
         "Do you want to visit www.example.org ? (You must be connected to the Internet)", "http://www.example.org"},
        {[&] { w.txtHomepage_Click(); }, "no", MsgIcon::Question, "The Lost Key",
         "Do you want to visit www.example.org ? (You must be connected to the Internet)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " " + c.answer);
        // Topmost is set before each click. The window is expected to give it up for the question
        // and get it back only after No.
        w.SetTopmost(true);
        state.dialogs.Clear();
        opened.clear();
        state.dialogs.Answer(c.answer);
        c.click();
        ASSERT_EQ(state.dialogs.shown().size(), 1u);
        const MessageRequest& box = state.dialogs.shown()[0].request;
        EXPECT_EQ(box.icon, c.icon);
        EXPECT_EQ(box.buttons, MsgButtons::YesNo);
        EXPECT_EQ(box.title, c.title);
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(opened, c.opened.isEmpty() ? QStringList() : QStringList{c.opened});
        EXPECT_EQ(w.IsTopmost(), c.opened.isEmpty()) << "back on top only after No";
        EXPECT_TRUE(w.isVisible());
    }
}

TEST_F(WelcomeWindow, TheLogoOpensTheProductSiteOnlyWhenOneIsSet) {
    // No product site is saved yet, so clicking the logo must neither ask anything nor open
    // anything.
    frmWelcome& w = Open();
    w.show();
    const QPoint logo = w.imgLogo->RectPx().center();
    ClickAt(logo);
    EXPECT_TRUE(state.dialogs.shown().empty()) << "no site: the logo is only a picture";
    EXPECT_TRUE(opened.isEmpty());

    // A product site saved under the Storyloom key turns the logo into a link with its own
    // Information question.
    SettingsStore::Current().Save("Storyloom", "Player", "ProductSite", "https://example.net/storyloom");
    state.dialogs.Answer("yes");
    ClickAt(logo);
    ASSERT_EQ(state.dialogs.shown().size(), 1u);
    const MessageRequest& box = state.dialogs.shown()[0].request;
    EXPECT_EQ(box.icon, MsgIcon::Information);
    EXPECT_EQ(box.buttons, MsgButtons::YesNo);
    EXPECT_EQ(box.title, "Storyloom");
    EXPECT_EQ(box.text, "For details and downloads, visit: https://example.net/storyloom\r\n\r\n"
                        "Do you want to visit it now? (You must be connected to the Internet)");
    EXPECT_EQ(opened, QStringList{"https://example.net/storyloom"});
}

TEST_F(WelcomeWindow, ButtonsAndLinksShowTheHandPointer) {
    frmWelcome& w = Open();
    // Every text button, every picture button and both links use the custom hand pointer with an
    // icon loaded, while a plain caption keeps the default pointer.
    for (const VisualControl* control : std::initializer_list<const VisualControl*>{
             w.lblButton[0], w.lblButton[1], w.lblButton[2], w.Img[0], w.Img[1], w.Img[2], w.txtEmail, w.txtHomepage}) {
        EXPECT_EQ(control->MousePointer(), kPointerCustom) << control->Name().toStdString();
        EXPECT_FALSE(control->MouseIcon().IsNull());
    }
    EXPECT_EQ(w.lblAuthor->MousePointer(), kPointerDefault);
}

// --- Start-up ---------------------------------------------------------------------

TEST_F(WelcomeWindow, StartUpShowsTheWindowUnlessTheProjectSkipsIt) {
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip);
        info.SkipWelcomeScreen = skip;
        info.GameVersion = "3.0";
        p.WriteGeneral(info);
        started = 0;
        // Runs the real start-up. Skipping the welcome screen starts the game at once and leaves
        // no visible window.
        StartProgram(p.Path());
        frmWelcome* shown = frmWelcome::Instance();
        EXPECT_EQ(started, skip ? 1 : 0);
        if (skip) {
            EXPECT_TRUE(shown == nullptr || !shown->isVisible());
        } else {
            ASSERT_NE(shown, nullptr);
            EXPECT_TRUE(shown->isVisible());
            EXPECT_EQ(shown->txtVersion->Caption(), "3.0");
            // One version row at 3000, plus 255, plus 150 gives 3405.
            EXPECT_EQ(shown->Form->Height(), 3000 + 255 + 150);
            // Deleted here so the next round starts without it.
            delete shown;
        }
        EXPECT_TRUE(state.dialogs.shown().empty());
    }
}

} // namespace
} // namespace storyloom
