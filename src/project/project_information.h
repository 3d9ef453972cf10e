#pragma once

#include <QString>

namespace storyloom {

// The project information: global values read once at start-up from
// ConfigPath + "General" and read-only afterwards (except DefaultCursorFile,
// which scripts may change). Members hold their defaults.
struct ProjectInformation {
    QString ProjectName = QStringLiteral("None");
    QString GameTitle;
    QString StartFrame;
    QString GameVersion;
    qint16 GameWidth = 0;  // pixels
    qint16 GameHeight = 0; // pixels
    QString AuthorName;
    QString AuthorEmail;
    QString AuthorWebSite;
    qint16 OfferResolutionChange = 0; // 1: the welcome screen offers the game's resolution
    QString WelcomeScheme;
    bool DisableLoadGame = false;
    bool DisableSaveGame = false;
    qint32 InventorySpacingX = 10;
    qint32 InventorySpacingY = 10;
    bool InventoryEnabled = true;
    bool InventoryOpenAnimated = true;
    bool InventoryCloseAnimated = true;
    bool HideEmptyInventory = true;
    bool OpenInventoryOnPickUp = true;
    bool CustomInventoryPictures = false;
    QString InventoryButtonPicture = QStringLiteral("DEFAULT");
    QString InventoryBackgroundPicture = QStringLiteral("DEFAULT");
    qint16 DisplayResolution = 0; // 0 = 640x480, 1 = 800x600, 2 = 1024x768
    QString DefaultCursorFile = QStringLiteral("DEFAULT");
    bool RunInWindow = false;
    bool SkipWelcomeScreen = false;
    bool HideProductLogo = false;
    bool HideTransitionsOption = false;
    bool HideEffectsOption = false;
    bool DisableMenuBar = false;
    // Set by the welcome screen's scheme, not by the General file.
    qint16 LogoVariant = 0;
    bool UseLogoVariant = false;
};

ProjectInformation& ProjectInfo();
// Back to the state before start-up (tests).
void ResetProjectInformation();

// Every default of the General file, and the two scheme values. The
// resolution offer is not among them: a file that ends before it leaves it
// as it was.
void SetProjectInformationDefaults();

// Reads ConfigPath + "General". A file that ends before a group that newer
// editors add keeps those values at their defaults; a read error shows the
// standard report " Error loading project information." and keeps what was
// read before it.
void LoadProjectInformation();

} // namespace storyloom
