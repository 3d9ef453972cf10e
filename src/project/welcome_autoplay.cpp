// The welcome window in the autoplay mode: the command `welcome start|load|exit`
// presses its buttons, and the dump shows what it shows.
#include "autoplay/autoplay_commands.h"
#include "autoplay/state_dump.h"
#include "project/frm_welcome.h"

#include <QJsonArray>
#include <QJsonObject>

namespace storyloom {

namespace {

// Also false when no welcome window exists.
QJsonValue WelcomeVisible() {
    const frmWelcome* window = frmWelcome::Instance();
    return window && window->isVisible();
}

// The labels and buttons the window shows (as far as the window itself is
// shown), the state of the resolution offer and which logo it carries.
QJsonValue Welcome() {
    const frmWelcome* window = frmWelcome::Instance();
    // An empty object rather than null, so the section is always an object.
    if (!window) return QJsonObject();
    QJsonObject labels;
    // Only the visible labels are listed, each keyed by its control name.
    for (const LabelControl* label :
         {window->txtAdventureName, window->txtVersion, window->lblAuthor, window->txtAuthor, window->lblEmail,
          window->txtEmail, window->lblHomepage, window->txtHomepage, window->lblResolution})
        if (label->Visible()) labels.insert(label->Name(), label->Caption());
    QJsonArray buttons;
    // Each index can give a picture entry, a caption entry, both, or neither when both controls
    // are hidden.
    for (int i = 0; i < 3; ++i) {
        const ImageControl* picture = window->Img[i];
        const LabelControl* text = window->lblButton[i];
        if (picture->Visible())
            buttons.append(QJsonObject{{QStringLiteral("index"), i}, {QStringLiteral("picture"), true},
                                       {QStringLiteral("top"), picture->Top()}});
        if (text->Visible())
            buttons.append(QJsonObject{{QStringLiteral("index"), i},
                                       {QStringLiteral("picture"), false},
                                       {QStringLiteral("caption"), text->Caption()},
                                       {QStringLiteral("top"), text->Top()}});
    }
    // The value stays -1 when the logo shows none of the four pictures. If several are equal, the
    // highest index wins.
    int logo = -1;
    for (int k = 0; k < 4; ++k)
        if (window->imgLogo->GetPicture() == window->imgLogos[k]) logo = k;
    // background_tiled is true whenever the form has a non-null background tile.
    QJsonObject dump{
        {QStringLiteral("labels"), labels},
        {QStringLiteral("buttons"), buttons},
        {QStringLiteral("title_visible"), window->txtAdventureName->Visible()},
        {QStringLiteral("resolution_offered"), window->chkResolution->Visible()},
        {QStringLiteral("resolution_ticked"), window->chkResolution->Value() == 1},
        {QStringLiteral("logo_visible"), window->imgLogo->Visible()},
        {QStringLiteral("logo"), logo},
        {QStringLiteral("height"), window->Form->Height()},
        {QStringLiteral("background_tiled"), !window->Form->BackgroundTile().IsNull()},
    };
    return dump;
}

// The bool constants make these registrations run while the program's statics are set up.
const bool visibleRegistered = RegisterDumpSection(QStringLiteral("welcome_visible"), WelcomeVisible);
const bool welcomeRegistered = RegisterDumpSection(QStringLiteral("welcome"), Welcome);

const bool commandRegistered = RegisterAutoplayCommand(QStringLiteral("welcome"), [](const AutoplayArgs& args) {
    static const QStringList kButtons{QStringLiteral("start"), QStringLiteral("load"), QStringLiteral("exit")};
    // With no words, value(0) is "" and indexOf gives -1. The match ignores case, and extra words
    // fail the size check. Index 0 is start, 1 load and 2 exit.
    const int index = kButtons.indexOf(args.words.value(0).toLower());
    if (args.words.size() != 1 || index < 0) throw AutoplayFailure{QStringLiteral("usage: welcome start|load|exit")};
    frmWelcome* window = frmWelcome::Instance();
    // A window that exists but is hidden is refused as well.
    if (!window || !window->isVisible()) throw AutoplayFailure{QStringLiteral("the welcome screen is not shown")};
    window->ClickButton(index);
});

} // namespace

} // namespace storyloom
