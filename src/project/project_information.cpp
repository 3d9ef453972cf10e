/*
 * Keeps the single ProjectInformation instance and fills it from the General file.
 * LoadProjectInformation first restores the defaults through SetProjectInformationDefaults. It
 * then reads the file with RecordReader inside RunProcedure, so a failure shows the standard
 * report and stops reading while the values read so far stay. ReadGeneral walks the items in their
 * fixed file order, skips unused ones by count, and returns at each point where a shorter file may
 * end. Every caller reaches the same object through ProjectInfo.
 */
#include "project/project_information.h"

#include "project/procedure_guard.h"
#include "project/project_paths.h"
#include "project/record_reader.h"

namespace storyloom {

namespace {

ProjectInformation& Info() {
    static ProjectInformation info;
    return info;
}

// The General file item by item. Each `if (r.AtEnd()) return;` is a place
// where files of older editors end.
void ReadGeneral(RecordReader& r, ProjectInformation& info) {
    info.ProjectName = r.ReadString();
    r.SkipItem();
    info.GameTitle = r.ReadString();
    r.SkipItem();
    info.StartFrame = r.ReadString();
    info.GameVersion = r.ReadString();
    info.GameWidth = r.ReadInteger();
    info.GameHeight = r.ReadInteger();
    info.AuthorName = r.ReadString();
    info.AuthorEmail = r.ReadString();
    info.AuthorWebSite = r.ReadString();
    // A file that ends here never touches the resolution offer, so it keeps the value
    // SetProjectInformationDefaults carried over.
    if (r.AtEnd()) return;
    // Files that have the item offer the change unless it says otherwise.
    info.OfferResolutionChange = 1;
    // When ReadInteger throws, the assignment does not happen, so the 1 set just before is what
    // remains.
    info.OfferResolutionChange = r.ReadInteger();
    if (r.AtEnd()) return;
    // Skip counts must match the file layout exactly: one item too many or too few shifts every
    // later field onto the wrong item.
    r.SkipItems(3);
    info.WelcomeScheme = r.ReadString();
    if (r.AtEnd()) return;
    r.SkipItems(3);
    info.DisableLoadGame = r.ReadBoolean();
    info.DisableSaveGame = r.ReadBoolean();
    r.SkipItem();
    if (r.AtEnd()) return;
    r.SkipItems(2);
    info.InventorySpacingX = r.ReadLong();
    info.InventorySpacingY = r.ReadLong();
    info.InventoryEnabled = r.ReadBoolean();
    info.InventoryOpenAnimated = r.ReadBoolean();
    info.InventoryCloseAnimated = r.ReadBoolean();
    info.HideEmptyInventory = r.ReadBoolean();
    info.OpenInventoryOnPickUp = r.ReadBoolean();
    info.CustomInventoryPictures = r.ReadBoolean();
    info.InventoryButtonPicture = r.ReadString();
    info.InventoryBackgroundPicture = r.ReadString();
    info.DisplayResolution = r.ReadInteger();
    r.SkipItems(2);
    info.DefaultCursorFile = r.ReadString();
    if (r.AtEnd()) return;
    r.SkipItems(2);
    info.RunInWindow = r.ReadBoolean();
    if (r.AtEnd()) return;
    r.SkipItem();
    info.SkipWelcomeScreen = r.ReadBoolean();
    info.HideProductLogo = r.ReadBoolean();
    if (r.AtEnd()) return;
    r.SkipItem();
    info.HideTransitionsOption = r.ReadBoolean();
    if (r.AtEnd()) return;
    info.HideEffectsOption = r.ReadBoolean();
    if (r.AtEnd()) return;
    info.DisableMenuBar = r.ReadBoolean();
}

} // namespace

ProjectInformation& ProjectInfo() { return Info(); }

void ResetProjectInformation() { Info() = ProjectInformation{}; }

void SetProjectInformationDefaults() {
    // The offer is saved before the reset and written back after it, so it survives while every
    // other field returns to its default.
    const qint16 offer = Info().OfferResolutionChange;
    Info() = ProjectInformation{};
    Info().OfferResolutionChange = offer;
}

void LoadProjectInformation() {
    SetProjectInformationDefaults();
    // Only the detail text is given, so the report carries no description and is shown even while
    // the game is stopped.
    RunProcedure({QStringLiteral(" Error loading project information.")}, [] {
        RecordReader reader = RecordReader::Open(ProjectPaths().ConfigPath + QStringLiteral("General"));
        ReadGeneral(reader, Info());
    });
}

} // namespace storyloom
