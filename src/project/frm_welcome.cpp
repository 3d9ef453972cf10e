/*
 * Builds and runs the project's welcome window, a frameless, on-top widget that draws a form of
 * controls through a Canvas: the title, rows for version, author, email, site and the resolution
 * offer, the Start/Load/Exit buttons (text or pictures) and a logo. ShowWelcomeWindow creates the
 * single window once and runs Form_Load, which reads the project information, stacks the rows,
 * applies the scheme file and texts, then places the logo. Clicks on buttons and links go to their
 * handlers, and Escape, closing and Exit all end in Form_Unload. TopmostHeldOff keeps activation
 * from putting the window back on top while a question or the load handler runs.
 */
#include "project/frm_welcome.h"

#include "platform/dialogs.h"
#include "platform/display_device.h"
#include "platform/file_lookup.h"
#include "platform/runtime_error.h"
#include "platform/settings_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/picture_cache.h"
#include "platform/ui/twips.h"
#include "project/interface_texts.h"
#include "project/procedure_guard.h"
#include "project/program_start.h"
#include "project/project_information.h"
#include "project/project_paths.h"
#include "project/resolutions.h"
#include "project/scheme_file.h"
#include "project/welcome_links.h"
#include "project/welcome_pictures.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QWindow>
#include <utility>

namespace storyloom {

namespace {

// The window's fixed measures, in twips.
constexpr int kWindowWidth = 4800;
// Rows start 3000 twips down and each shown row pushes the next 255 lower. A version and an author
// give a window of 3000 + 2 × 255 + 150 = 3660 twips.
constexpr int kFirstRowTop = 3000;
constexpr int kRowStep = 255;
constexpr int kBottomMargin = 150;
// Tops of Start, Load and Exit. Exit moves up to the second top when Load is hidden.
constexpr int kButtonTops[3] = {1080, 1560, 2040};
// The check box sits a little lower than the text of its row.
constexpr int kCheckBoxDrop = 45;
// The logo stands in the bottom right-hand corner, 720 twips high; the
// wide variants reach further to the left.
constexpr int kLogoHeight = 720;
// Both lefts lie close to the 4800-twip right edge. PlaceLogo takes the wide one when the project
// uses the logo variant.
constexpr int kLogoLeftWide = 4440;
constexpr int kLogoLeftNarrow = 4560;
// The window has no frame: its outer and inner heights are the same.
constexpr int kBorder = 0;

// Where the labels of a row begin: captions at the left, values after them.
constexpr int kCaptionLeft = 240;
// A caption spans 240 to 1680 twips and a value 1740 to 4380, leaving 420 twips to the right edge.
constexpr int kCaptionWidth = 1440;
constexpr int kValueLeft = 1740;
constexpr int kValueWidth = 2640;
constexpr int kRowHeight = 225;

// Report detail used when a button's action fails. It begins with a blank, as details do.
const QString kClickButtonFailure =
    QStringLiteral(" Error loading the main program window. Try restarting the program.");

// Function-local statics exist before any window does. The destructor clears this pointer only
// while it still points at that window.
frmWelcome*& CurrentWindow() {
    static frmWelcome* window = nullptr;
    return window;
}

// Empty until SetLoadGameHandler installs a handler. Until then the Load button does nothing.
std::function<void()>& LoadGameHandler() {
    static std::function<void()> handler;
    return handler;
}

// VB's RTrim: blanks only.
QString WithoutTrailingBlanks(QString text) {
    while (text.endsWith(u' ')) text.chop(1);
    return text;
}

bool EndsWithIgnoringCase(const QString& text, const QString& end) {
    return text.endsWith(end, Qt::CaseInsensitive);
}

// A RuntimeError while loading is dropped and the null Picture is returned, which UseScheme treats
// as no picture.
Picture LoadSchemePicture(const QString& path) {
    Picture picture;
    RunGuarded([&] { picture = PictureCache::Instance().Load(NativePath(path)); }, [](const RuntimeError&) {});
    return picture;
}

ControlFont Font(const char* name, double size, bool bold) {
    ControlFont font;
    font.name = QString::fromLatin1(name);
    font.size = size;
    font.bold = bold;
    return font;
}

} // namespace

// --- WelcomeForm -------------------------------------------------------------

void WelcomeForm::SetBackgroundTile(const Picture& tile) {
    tile_ = tile;
    Changed();
}

Control* WelcomeForm::Clone() const { return CloneOf(*this); }

// The static_cast requires `other` to be a WelcomeForm. The tile is copied along with the base
// state.
void WelcomeForm::CopyStateFrom(const Control& other) {
    FormControl::CopyStateFrom(other);
    tile_ = static_cast<const WelcomeForm&>(other).tile_;
}

void WelcomeForm::Paint(QPainter& painter, const QRect& rect) const {
    FormControl::Paint(painter, rect);
    // A null or zero-sized tile would keep the loops below from advancing, so only the base form
    // is painted then.
    if (tile_.IsNull() || tile_.Width() <= 0 || tile_.Height() <= 0) return;
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    // Tiles from the rect's corner in tile-sized steps up to and including the far edges, and the
    // clip trims the overhang. A 100-px wide rect with 40-px tiles draws columns at 0, 40 and 80.
    for (int x = 0; x <= rect.width(); x += tile_.Width())
        for (int y = 0; y <= rect.height(); y += tile_.Height())
            painter.drawImage(rect.topLeft() + QPoint(x, y), tile_.Image());
    painter.restore();
}

// --- frmWelcome ----------------------------------------------------------------

frmWelcome::frmWelcome(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      Form(new WelcomeForm(QStringLiteral("frmWelcome"), this)),
      canvas_(nullptr) {
    // Form_Load replaces this with the game title.
    setWindowTitle(QStringLiteral("Storyloom"));
    setFocusPolicy(Qt::StrongFocus);
    // By default, unloading ends the event loop with exit code 0.
    onUnload = [] { QCoreApplication::exit(0); };
    CreateControls();
    // The canvas is made only after all controls exist. FitWindowToForm then sizes it with the
    // window.
    canvas_ = new Canvas(*Form, this);
    FitWindowToForm();
    CurrentWindow() = this;
}

frmWelcome::~frmWelcome() {
    if (CurrentWindow() == this) CurrentWindow() = nullptr;
    // The canvas lets go of the controls before they go.
    delete canvas_;
}

frmWelcome* frmWelcome::Instance() { return CurrentWindow(); }

void frmWelcome::CreateControls() {
    // Starts at the height with no rows, 3000 + 0 + 150 = 3150 twips, which PlaceRows later
    // recomputes.
    Form->Move(0, 0, kWindowWidth, kFirstRowTop + kBorder + kBottomMargin);
    Form->SetBackColor(0xE0E0E0);

    // Every label is transparent and black, is placed in twips, and sits inside the form.
    auto label = [this](const char* name, double left, double top, double width, double height) {
        auto* l = new LabelControl(QString::fromLatin1(name), this);
        l->SetContainer(Form);
        l->Move(left, top, width, height);
        l->SetBackStyle(LabelControl::kTransparent);
        l->SetForeColor(kVbBlack);
        return l;
    };

    // Spans the window with 120 twips spare on each side.
    txtAdventureName = label("txtAdventureName", 120, 240, kWindowWidth - 240, 600);
    txtAdventureName->SetFont(Font("Arial", 16, true));
    txtAdventureName->SetAlignment(LabelControl::kAlignCenter);
    txtAdventureName->SetWordWrap(true);

    // The rows below the buttons stay hidden until the layout fills them.
    txtVersion = label("txtVersion", kCaptionLeft, kFirstRowTop, kCaptionWidth + kValueWidth + 60, kRowHeight);
    lblAuthor = label("lblAuthor", kCaptionLeft, kFirstRowTop, kCaptionWidth, kRowHeight);
    txtAuthor = label("txtAuthor", kValueLeft, kFirstRowTop, kValueWidth, kRowHeight);
    lblEmail = label("lblEmail", kCaptionLeft, kFirstRowTop, kCaptionWidth, kRowHeight);
    txtEmail = label("txtEmail", kValueLeft, kFirstRowTop, kValueWidth, kRowHeight);
    lblHomepage = label("lblHomepage", kCaptionLeft, kFirstRowTop, kCaptionWidth, kRowHeight);
    txtHomepage = label("txtHomepage", kValueLeft, kFirstRowTop, kValueWidth, kRowHeight);
    // Indented 240 twips to clear the check box at the caption's left.
    lblResolution = label("lblResolution", kCaptionLeft + 240, kFirstRowTop, kCaptionWidth + kValueWidth - 180,
                          kRowHeight);
    chkResolution = new WelcomeCheckBox(QStringLiteral("chkResolution"), this);
    chkResolution->SetContainer(Form);
    chkResolution->Move(kCaptionLeft, kFirstRowTop + kCheckBoxDrop, 195, 195);
    // Checked until Form_Load reads the stored ChangeResolution setting.
    chkResolution->SetValue(1);
    for (VisualControl* row : std::initializer_list<VisualControl*>{txtVersion, lblAuthor, txtAuthor, lblEmail,
                                                                     txtEmail, lblHomepage, txtHomepage,
                                                                     chkResolution, lblResolution})
        row->SetVisible(false);
    for (LabelControl* link : {txtEmail, txtHomepage}) {
        ControlFont font = link->Font();
        font.underline = true;
        link->SetFont(font);
    }

    // One hand picture serves every clickable control as its custom pointer.
    const Picture hand = WelcomeHandPointer();
    auto pointHand = [&hand](VisualControl* control) {
        control->SetMouseIcon(hand);
        control->SetMousePointer(kPointerCustom);
    };

    // Starting captions. When a button falls back to text, UseScheme replaces them with interface
    // texts 1 to 3.
    static const char* const kCaptions[3] = {"Start", "Load", "Exit"};
    for (int i = 0; i < 3; ++i) {
        // All three share the name lblButton and are told apart by array index, as the Img array
        // is.
        LabelControl* button = label("lblButton", 0, kButtonTops[i], kWindowWidth, 360);
        button->SetArrayIndex(i);
        button->SetFont(Font("Arial", 12, true));
        button->SetAlignment(LabelControl::kAlignCenter);
        button->SetAutoSize(true);
        button->SetCaption(QString::fromLatin1(kCaptions[i]));
        pointHand(button);
        button->events.click = [this, i](VisualControl&) { ClickButton(i); };
        lblButton[i] = button;
    }
    // Img 0 to 2 are the picture buttons at the text buttons' tops. Img 3 only carries the
    // background tile and has no click.
    for (int i = 0; i < 4; ++i) {
        auto* image = new ImageControl(QStringLiteral("Img"), this);
        image->SetArrayIndex(i);
        image->SetContainer(Form);
        image->Move(0, i < 3 ? kButtonTops[i] : 0, 0, 0);
        image->SetVisible(false);
        if (i < 3) {
            pointHand(image);
            image->events.click = [this, i](VisualControl&) { ClickButton(i); };
        }
        Img[i] = image;
    }
    // Four logo pictures. PlaceLogo picks variant 0 or 1, plus 2 for the wide variant.
    for (int i = 0; i < 4; ++i) imgLogos[i] = WelcomeLogo(i);
    imgLogo = new ImageControl(QStringLiteral("imgLogo"), this);
    imgLogo->SetContainer(Form);
    imgLogo->SetPicture(imgLogos[0]);
    // Stands on the form's bottom edge. PlaceLogo moves it again once the rows have fixed the
    // height.
    imgLogo->Move(kLogoLeftNarrow, Form->Height() - kLogoHeight, imgLogo->Width(), imgLogo->Height());
    pointHand(imgLogo);

    pointHand(txtEmail);
    pointHand(txtHomepage);
    txtEmail->events.click = [this](VisualControl&) { txtEmail_Click(); };
    txtHomepage->events.click = [this](VisualControl&) { txtHomepage_Click(); };
    imgLogo->events.click = [this](VisualControl&) { imgLogo_Click(); };
    lblResolution->events.click = [this](VisualControl&) { lblResolution_Click(); };

    // Controls with click actions (buttons, images, links, logo, resolution text) are not used as
    // drag handles.
    for (VisualControl* handle : std::initializer_list<VisualControl*>{Form, lblAuthor, txtAuthor, lblEmail,
                                                                        lblHomepage, txtAdventureName, txtVersion})
        DragBy(*handle);
}

// The form's pixel size fixes the window size, and the canvas, when present, covers the whole
// window.
void frmWelcome::FitWindowToForm() {
    const QSize size = Form->RectPx().size();
    setFixedSize(size);
    if (canvas_) canvas_->setGeometry(QRect(QPoint(), size));
}

void frmWelcome::CenterWindow() { CenterOnScreen(*this); }

// --- Layout --------------------------------------------------------------------

void frmWelcome::Form_Load() {
    // The start-up steps (project, paths, settings) have run before this;
    // what follows lays the window out for the project.
    const ProjectInformation& info = ProjectInfo();
    // The order matters. The rows must be placed before the scheme and the logo, because PlaceLogo
    // measures from the final form height and reads logo settings the scheme may change, and
    // ArrangeLoadButton reads the Load caption that UseScheme sets.
    RunStepsIgnoringErrors({
        [&] {
            // Without a project name there is no settings key, so the check box keeps its default
            // of checked.
            if (info.ProjectName.isEmpty()) return;
            const QString stored = SettingsStore::Current().Get(QStringLiteral("Software"), info.ProjectName,
                                                                QStringLiteral("ChangeResolution"),
                                                                QStringLiteral("1"));
            bool ok = false;
            const int value = stored.trimmed().toInt(&ok);
            // A stored text such as "yes" fails this step with a type mismatch instead of changing
            // the box.
            if (!ok) throw RuntimeError(RuntimeError::TypeMismatch);
            chkResolution->SetValue(value);
        },
        [&] {
            txtAdventureName->SetCaption(info.GameTitle);
            // What the desktop's task bar shows for the window.
            setWindowTitle(info.GameTitle);
        },
        [&] { PlaceRows(); },
        [&] { UseScheme(info.WelcomeScheme); },
        [&] {
            lblAuthor->SetCaption(UiTexts(4));
            lblEmail->SetCaption(UiTexts(5));
            lblHomepage->SetCaption(UiTexts(6));
        },
        [&] { ApplyResolutionText(); },
        [&] { ArrangeLoadButton(); },
        [&] { PlaceLogo(); },
    });
}

// Stacks only the rows that have text, then sets the form height from where the stack ended.
// Version, author and the resolution offer give top 3000 + 3 × 255 = 3765 and a height of 3915.
void frmWelcome::PlaceRows() {
    const ProjectInformation& info = ProjectInfo();
    int top = kFirstRowTop;
    if (!info.GameVersion.isEmpty()) {
        txtVersion->SetCaption(info.GameVersion);
        txtVersion->SetTop(top);
        top += kRowStep;
        txtVersion->SetVisible(true);
    } else {
        txtVersion->SetCaption(QString());
        txtVersion->SetVisible(false);
    }
    const std::pair<LabelControl*, LabelControl*> pairs[] = {
        {txtAuthor, lblAuthor}, {txtEmail, lblEmail}, {txtHomepage, lblHomepage}};
    const QString values[] = {info.AuthorName, info.AuthorEmail, info.AuthorWebSite};
    for (int i = 0; i < 3; ++i) {
        // An empty value is skipped without moving `top`, and its row keeps the visibility it
        // already had.
        if (values[i].isEmpty()) continue;
        auto [value, caption] = pairs[i];
        value->SetCaption(values[i]);
        value->SetTop(top);
        caption->SetTop(top);
        top += kRowStep;
        value->SetVisible(true);
        caption->SetVisible(true);
    }
    // The offer is shown only when the project asks for it and the resolution has not already been
    // set.
    if (info.OfferResolutionChange == 1 && !ResolutionAlreadySet()) {
        chkResolution->SetTop(top + kCheckBoxDrop);
        lblResolution->SetTop(top);
        top += kRowStep;
        chkResolution->SetVisible(true);
        lblResolution->SetVisible(true);
    } else {
        chkResolution->SetVisible(false);
        lblResolution->SetVisible(false);
    }
    Form->SetHeight(top + kBorder + kBottomMargin);
    FitWindowToForm();
    CenterWindow();
}

// Drops a trailing full stop and a trailing 640×480 size from the offer, trims trailing blanks,
// then appends the game mode's size. With an 800×600 mode, "Switch to 640x480." becomes "Switch
// to" and then "Switch to 800x600.". With no mode, nothing is appended.
QString ResolutionOfferText(const QString& offer, int displayResolution) {
    const std::optional<QSize> mode = GameModeSize(displayResolution);
    const QString suffix = mode ? QStringLiteral(" %1x%2.").arg(mode->width()).arg(mode->height()) : QString();
    QString text = offer;
    // The length checks keep a lone "." or a bare "640x480" from being cut to nothing.
    if (text.size() >= 2 && text.endsWith(u'.')) text.chop(1);
    if (text.size() >= 8 &&
        (EndsWithIgnoringCase(text, QStringLiteral("640x480")) || text.endsWith(QLatin1String("640*480"))))
        text.chop(7);
    if (text.size() >= 10 &&
        (EndsWithIgnoringCase(text, QStringLiteral("640 x 480")) || text.endsWith(QLatin1String("640 * 480"))))
        text.chop(9);
    return WithoutTrailingBlanks(text) + suffix;
}

void frmWelcome::ApplyResolutionText() {
    lblResolution->SetCaption(ResolutionOfferText(UiTexts(7), ProjectInfo().DisplayResolution));
}

// A hidden Load button moves Exit up into its place. An empty Load caption hides it as well.
void frmWelcome::ArrangeLoadButton() {
    if (ProjectInfo().DisableLoadGame) {
        Img[1]->SetVisible(false);
        lblButton[1]->SetVisible(false);
        lblButton[2]->SetTop(kButtonTops[1]);
    }
    if (lblButton[1]->Caption().isEmpty()) {
        lblButton[1]->SetVisible(false);
        lblButton[2]->SetTop(kButtonTops[1]);
    }
}

void frmWelcome::PlaceLogo() {
    const ProjectInformation& info = ProjectInfo();
    if (info.HideProductLogo) {
        imgLogo->SetVisible(false);
    } else {
        imgLogo->SetVisible(true);
        imgLogo->ZOrder(0);
    }
    const int variant = info.LogoVariant;
    // Only variants 0 and 1 choose a picture, so variant 1 with the wide flag takes imgLogos[3].
    // Any other value keeps the current picture.
    if (variant == 0 || variant == 1) imgLogo->SetPicture(imgLogos[variant + (info.UseLogoVariant ? 2 : 0)]);
    // Measured from the bottom edge, so that the logo stands in the corner
    // whatever height the rows gave the window.
    imgLogo->SetLeft(info.UseLogoVariant ? kLogoLeftWide : kLogoLeftNarrow);
    imgLogo->SetTop(Form->Height() - kLogoHeight);
}

// Without a scheme file every button is text. A file without pictures leaves the buttons as they
// are. Otherwise the listed pictures fill Img in order, and each button without a picture falls
// back to text.
void frmWelcome::UseScheme(const QString& SchemeName) {
    const QString schemesPath = ProjectPaths().SchemesPath;
    const SchemeFile scheme = ReadSchemeFile(schemesPath, SchemeName);
    auto textButton = [this](int i) {
        lblButton[i]->SetCaption(UiTexts(i + 1));
        lblButton[i]->SetVisible(true);
    };
    if (!scheme.found) {
        for (int i = 0; i < 3; ++i) {
            Img[i]->SetVisible(false);
            textButton(i);
        }
        return;
    }
    if (!scheme.hasPictures) return;

    // The fourth listed picture lands in Img 3, the background tile, not a button.
    for (int i = 0; i < int(scheme.pictures.size()); ++i) {
        const QString& name = scheme.pictures[i];
        // A picture that cannot be loaded counts as no picture, so that its
        // button falls back to text instead of vanishing.
        const Picture picture =
            IsNoPictureName(name) ? Picture() : LoadSchemePicture(SchemeFilePath(schemesPath, SchemeName, name));
        Img[i]->SetPicture(picture);
        Img[i]->SetVisible(!picture.IsNull());
        // Centred across the 4800-twip window, so a 2400-twip picture gets left 1200.
        if (i < 3 && !picture.IsNull()) Img[i]->SetLeft((kWindowWidth - Img[i]->Width()) / 2);
    }
    // Img 3 is never shown. Its picture serves only as the background tile.
    Img[3]->SetVisible(false);
    Form->SetBackgroundTile(Img[3]->GetPicture());
    for (int i = 0; i < 3; ++i) {
        if (Img[i]->Visible())
            lblButton[i]->SetVisible(false);
        else
            textButton(i);
    }

    // Colours apply in order: background, title, row texts, button texts. A shorter list leaves
    // the rest unchanged.
    const std::vector<VbColor>& colors = scheme.colors;
    if (colors.size() > 0) Form->SetBackColor(colors[0]);
    if (colors.size() > 1) txtAdventureName->SetForeColor(colors[1]);
    if (colors.size() > 2)
        for (LabelControl* label : {txtVersion, lblAuthor, txtAuthor, lblEmail, txtEmail, lblHomepage, txtHomepage,
                                    lblResolution})
            label->SetForeColor(colors[2]);
    if (colors.size() > 3)
        for (LabelControl* button : lblButton) button->SetForeColor(colors[3]);

    // Each optional setting changes only what the scheme names. The logo ones write into the
    // shared project information that PlaceLogo reads afterwards.
    if (scheme.titleHidden) txtAdventureName->SetVisible(!*scheme.titleHidden);
    if (scheme.logoVariant) ProjectInfo().LogoVariant = *scheme.logoVariant;
    if (scheme.logoFlag) ProjectInfo().UseLogoVariant = *scheme.logoFlag;
}

// --- Buttons -------------------------------------------------------------------

void frmWelcome::ClickButton(int Index) {
    // The action runs guarded, with kClickButtonFailure as its report detail. `done` tells whether
    // it completed.
    const bool done = RunProcedure({kClickButtonFailure}, [&] {
        const ProjectInformation& info = ProjectInfo();
        switch (Index) {
        case 0:
            // Hidden first. If the start fails, the window is shown again below.
            hide();
            // The display is switched only for a visible, checked box on a project that offers the
            // change and does not skip the welcome screen.
            if (chkResolution->Visible() && chkResolution->Value() == 1 && info.OfferResolutionChange == 1 &&
                !info.SkipWelcomeScreen)
                SwitchDisplayResolution(info.DisplayResolution + 1);
            StartGame();
            break;
        case 1: {
            // The window stays off the top while the load handler runs.
            const TopmostHeldOff heldOff(*this);
            if (LoadGameHandler()) LoadGameHandler()();
            break;
        }
        case 2: Form_Unload(); break;
        default: break;
        }
    });
    // A game that could not be started leaves the player here rather than
    // with no window at all.
    if (!done && Index == 0 && !unloaded_) show();
}

void frmWelcome::Form_Unload() {
    // Escape, closing and Exit may all arrive, but the window unloads and runs onUnload only once.
    if (unloaded_) return;
    unloaded_ = true;
    hide();
    if (onUnload) onUnload();
}

void frmWelcome::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Form_Unload();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmWelcome::closeEvent(QCloseEvent* event) {
    // The close is accepted, and the unload then follows the same path as Exit.
    event->accept();
    Form_Unload();
}

// --- On top --------------------------------------------------------------------

bool frmWelcome::IsTopmost() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void frmWelcome::SetTopmost(bool topmost) {
    // Returns early when nothing changes, because setting a window flag rebuilds and hides the
    // native window.
    if (IsTopmost() == topmost) return;
    // Changing the flag makes the window anew; a shown window is shown again
    // where it was.
    const bool shown = isVisible();
    const QPoint where = pos();
    setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    if (shown) {
        move(where);
        show();
    }
}

// Scoped hold. While it lives, activation does not put the window back on top. Its destructor only
// lifts the hold and leaves the flag off, so callers restore it themselves.
frmWelcome::TopmostHeldOff::TopmostHeldOff(frmWelcome& window) : window_(window) {
    window_.holdOffTopmost_ = true;
    window_.SetTopmost(false);
}

frmWelcome::TopmostHeldOff::~TopmostHeldOff() { window_.holdOffTopmost_ = false; }

void frmWelcome::changeEvent(QEvent* event) {
    // While another window must be seen in front (a question, the load
    // window), being activated does not put this one back on top.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !holdOffTopmost_) SetTopmost(true);
    QWidget::changeEvent(event);
}

// --- Links and the resolution offer ----------------------------------------------

void frmWelcome::lblResolution_Click() {
    // Toggles between 1 and 0, so any other value becomes 1, and saves the result at once under
    // the project's key.
    chkResolution->SetValue(chkResolution->Value() == 1 ? 0 : 1);
    SettingsStore::Current().Save(QStringLiteral("Software"), ProjectInfo().ProjectName,
                                  QStringLiteral("ChangeResolution"), QString::number(chkResolution->Value()));
}

// Returns whether the player chose Yes. The question is asked with the window off the top.
bool frmWelcome::AskBeforeOpening(MsgIcon icon, const QString& title, const QString& text) {
    bool yes = false;
    {
        const TopmostHeldOff heldOff(*this);
        yes = ShowMessage(icon, MsgButtons::YesNo, title, text) == MsgAnswer::Yes;
    }
    // After Yes the window stays behind, so that what the link opened can
    // come to the front.
    if (!yes) SetTopmost(true);
    return yes;
}

void frmWelcome::txtEmail_Click() {
    const QString address = txtEmail->Caption();
    // Asks with interface text 13, the address and " ?". Yes opens a mailto link.
    if (AskBeforeOpening(MsgIcon::Question, ProjectInfo().GameTitle,
                         UiTexts(13) + QStringLiteral(" ") + address + QStringLiteral(" ?")))
        OpenLink(QUrl(QStringLiteral("mailto:") + address));
}

void frmWelcome::txtHomepage_Click() {
    const QString site = txtHomepage->Caption();
    if (AskBeforeOpening(MsgIcon::Question, ProjectInfo().GameTitle,
                         UiTexts(14) + QStringLiteral(" ") + site + QStringLiteral(" ? ") + UiTexts(15)))
        OpenLink(WebSiteLink(site));
}

void frmWelcome::imgLogo_Click() {
    // Without a site to go to the logo is only a picture.
    const QString site = ProductSite();
    if (site.isEmpty()) return;
    const QString question =
        QStringLiteral("For details and downloads, visit: ") + site +
        QStringLiteral("\r\n\r\nDo you want to visit it now? (You must be connected to the Internet)");
    if (AskBeforeOpening(MsgIcon::Information, QStringLiteral("Storyloom"), question)) OpenLink(WebSiteLink(site));
}

// --- Dragging --------------------------------------------------------------------

void frmWelcome::DragBy(VisualControl& handle) {
    // The press point is kept in root pixels. Control coordinates move with the window, so
    // dragFrom_ stays valid, and a move from (10,10) to (15,12) shifts the window by (5,2).
    handle.events.mouseDown = [this](VisualControl& control, const MouseEventArgs& args) {
        if (args.button != kLeftButton) return;
        dragFrom_ = control.OriginInRootPx() + QPoint(TwipsToPixels(args.x), TwipsToPixels(args.y));
        // Where windows cannot place themselves, the desktop moves them.
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && windowHandle())
            windowHandle()->startSystemMove();
    };
    handle.events.mouseMove = [this](VisualControl& control, const MouseEventArgs& args) {
        // During a move `button` holds every pressed button, so the left one is tested as a bit.
        if (!(args.button & kLeftButton)) return;
        const QPoint now = control.OriginInRootPx() + QPoint(TwipsToPixels(args.x), TwipsToPixels(args.y));
        if (now != dragFrom_) move(pos() + (now - dragFrom_));
    };
}

// --- The window of the run ---------------------------------------------------------

void ShowWelcomeWindow() {
    // Only one window is ever made. Later calls bring it forward without running Form_Load again.
    frmWelcome* window = frmWelcome::Instance();
    if (!window) {
        window = new frmWelcome;
        // Widgets go before the application does.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [guard = QPointer<frmWelcome>(window)] {
            delete guard.data();
        });
        window->Form_Load();
    }
    window->show();
    window->raise();
    window->activateWindow();
}

// Returns the previous handler so a caller can put it back.
std::function<void()> SetLoadGameHandler(std::function<void()> handler) {
    return std::exchange(LoadGameHandler(), std::move(handler));
}

namespace {
// Installs ShowWelcomeWindow during static initialisation. The comma expression gives the bool its
// value.
const bool showRegistered = (SetShowWelcomeHandler(ShowWelcomeWindow), true);
} // namespace

} // namespace storyloom
