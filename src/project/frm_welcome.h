#pragma once

#include "platform/dialogs.h"
#include "platform/ui/form_control.h"
#include "platform/ui/image_control.h"
#include "platform/ui/label_control.h"
#include "project/welcome_check_box.h"

#include <QWidget>
#include <array>
#include <functional>

namespace storyloom {

class Canvas;

// The client area of the welcome window: its background colour, tiled
// over with the scheme's background picture when it has one.
class WelcomeForm : public FormControl {
public:
    using FormControl::FormControl;

    const Picture& BackgroundTile() const { return tile_; }
    void SetBackgroundTile(const Picture& tile);

    Control* Clone() const override;
    void Paint(QPainter& painter, const QRect& rect) const override;

protected:
    void CopyStateFrom(const Control& other) override;

private:
    Picture tile_;
};

// The player's start-up window: the game's title, version, author, e-mail
// address and web site, the buttons Start, Load and Exit (text, or the
// pictures of the project's scheme), an offer to switch the display to the
// game's resolution, and the product's logo. It has no title bar: it is
// moved by dragging its background, and Esc closes it, which ends the
// program. It stays above other windows while it is shown.
//
// It lives for the whole run: hidden while a game is played, shown again
// when the game ends.
class frmWelcome : public QWidget {
public:
    explicit frmWelcome(QWidget* parent = nullptr);
    ~frmWelcome() override;

    // The window of this run (the one made last), or nullptr.
    static frmWelcome* Instance();

    // The layout after start-up: fills the rows from the project
    // information, sizes and centres the window, applies the project's
    // scheme, the captions and the logo. Each step runs with errors ignored.
    void Form_Load();
    // Applies the scheme `SchemeName` from SchemesPath (silently: a scheme
    // that is missing or cut short leaves what it did not reach as it was).
    void UseScheme(const QString& SchemeName);
    // 0 Start, 1 Load, 2 Exit.
    void ClickButton(int Index);
    // Closes the window, which ends the program.
    void Form_Unload();

    // Above every other window, or back among them.
    void SetTopmost(bool topmost);
    bool IsTopmost() const;

    // What closing the window does: ends the program unless replaced
    // (tests).
    std::function<void()> onUnload;

    Canvas& canvas() const { return *canvas_; }

    // The controls, in twips on the window's client area.
    WelcomeForm* Form;
    LabelControl* txtAdventureName;
    LabelControl* txtVersion;
    LabelControl* lblAuthor;
    LabelControl* txtAuthor;
    LabelControl* lblEmail;
    LabelControl* txtEmail;
    LabelControl* lblHomepage;
    LabelControl* txtHomepage;
    WelcomeCheckBox* chkResolution;
    LabelControl* lblResolution;
    std::array<LabelControl*, 3> lblButton;
    std::array<ImageControl*, 4> Img;
    ImageControl* imgLogo;
    // The logo variants the window carries; never shown themselves.
    std::array<Picture, 4> imgLogos;

    // Handlers of the controls (the mouse reaches them through the canvas).
    void lblResolution_Click();
    void txtEmail_Click();
    void txtHomepage_Click();
    void imgLogo_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void PlaceRows();
    void ApplyResolutionText();
    void ArrangeLoadButton();
    void PlaceLogo();
    void FitWindowToForm();
    void CenterWindow();
    // Asks a question about opening a link with the window no longer on
    // top; it goes back on top unless the answer is Yes.
    bool AskBeforeOpening(MsgIcon icon, const QString& title, const QString& text);
    // Takes the window off the top while it lives.
    class TopmostHeldOff {
    public:
        explicit TopmostHeldOff(frmWelcome& window);
        ~TopmostHeldOff();
        TopmostHeldOff(const TopmostHeldOff&) = delete;
        TopmostHeldOff& operator=(const TopmostHeldOff&) = delete;

    private:
        frmWelcome& window_;
    };
    void DragBy(VisualControl& handle);

    Canvas* canvas_;
    QPoint dragFrom_;
    bool unloaded_ = false;
    bool holdOffTopmost_ = false;
};

// Shows the welcome window, laying it out the first time (start-up). A game
// that ends calls it again to bring the player back to the window.
void ShowWelcomeWindow();

// What the Load button opens: the load-game window fills it from its own
// file (list the saved games and show the window modally). Without one,
// Load does nothing. Gives back the handler it replaces.
std::function<void()> SetLoadGameHandler(std::function<void()> handler);

// The text of the resolution offer: UiTexts entry `offer` without its own
// resolution at the end, followed by the game's resolution (" 800x600.")
// for DisplayResolution 0 to 2.
QString ResolutionOfferText(const QString& offer, int displayResolution);

} // namespace storyloom
