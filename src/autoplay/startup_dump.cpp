// Dump sections of what start-up sets: the boxes shown so far and the
// project information.
#include "autoplay/autoplay_runner.h"
#include "autoplay/state_dump.h"
#include "project/project_information.h"

#include <QJsonArray>
#include <QJsonObject>

namespace storyloom {

namespace {

// Lower-case names for the dump; None, and any value the switch does not list, fall through to
// "none".
QString IconName(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Critical: return QStringLiteral("critical");
    case MsgIcon::Warning: return QStringLiteral("warning");
    case MsgIcon::Information: return QStringLiteral("information");
    case MsgIcon::Question: return QStringLiteral("question");
    case MsgIcon::None: break;
    }
    return QStringLiteral("none");
}

QJsonValue Boxes() {
    QJsonArray boxes;
    // Outside an autoplay run the section is an empty array rather than absent, so `expect` still
    // finds the key.
    if (!AutoplayRunner::Current()) return boxes;
    for (const ScriptedDialogs::Shown& shown : AutoplayRunner::Current()->dialogs().shown()) {
        // One object per box in the order shown; a cancelled box records "cancel" in place of the
        // answer text.
        boxes.append(QJsonObject{{QStringLiteral("icon"), IconName(shown.request.icon)},
                                 {QStringLiteral("title"), shown.request.title},
                                 {QStringLiteral("text"), shown.request.text},
                                 {QStringLiteral("answer"), shown.cancelled ? QStringLiteral("cancel") : shown.answer}});
    }
    return boxes;
}

// Copies the project information field by field under keys equal to the field names; a field not
// listed here does not appear in the dump.
QJsonValue Project() {
    const ProjectInformation& p = ProjectInfo();
    return QJsonObject{
        {QStringLiteral("ProjectName"), p.ProjectName},
        {QStringLiteral("GameTitle"), p.GameTitle},
        {QStringLiteral("StartFrame"), p.StartFrame},
        {QStringLiteral("GameVersion"), p.GameVersion},
        {QStringLiteral("GameWidth"), p.GameWidth},
        {QStringLiteral("GameHeight"), p.GameHeight},
        {QStringLiteral("AuthorName"), p.AuthorName},
        {QStringLiteral("AuthorEmail"), p.AuthorEmail},
        {QStringLiteral("AuthorWebSite"), p.AuthorWebSite},
        {QStringLiteral("OfferResolutionChange"), p.OfferResolutionChange},
        {QStringLiteral("WelcomeScheme"), p.WelcomeScheme},
        {QStringLiteral("DisableLoadGame"), p.DisableLoadGame},
        {QStringLiteral("DisableSaveGame"), p.DisableSaveGame},
        {QStringLiteral("InventorySpacingX"), p.InventorySpacingX},
        {QStringLiteral("InventorySpacingY"), p.InventorySpacingY},
        {QStringLiteral("InventoryEnabled"), p.InventoryEnabled},
        {QStringLiteral("InventoryOpenAnimated"), p.InventoryOpenAnimated},
        {QStringLiteral("InventoryCloseAnimated"), p.InventoryCloseAnimated},
        {QStringLiteral("HideEmptyInventory"), p.HideEmptyInventory},
        {QStringLiteral("OpenInventoryOnPickUp"), p.OpenInventoryOnPickUp},
        {QStringLiteral("CustomInventoryPictures"), p.CustomInventoryPictures},
        {QStringLiteral("InventoryButtonPicture"), p.InventoryButtonPicture},
        {QStringLiteral("InventoryBackgroundPicture"), p.InventoryBackgroundPicture},
        {QStringLiteral("DisplayResolution"), p.DisplayResolution},
        {QStringLiteral("DefaultCursorFile"), p.DefaultCursorFile},
        {QStringLiteral("RunInWindow"), p.RunInWindow},
        {QStringLiteral("SkipWelcomeScreen"), p.SkipWelcomeScreen},
        {QStringLiteral("HideProductLogo"), p.HideProductLogo},
        {QStringLiteral("HideTransitionsOption"), p.HideTransitionsOption},
        {QStringLiteral("HideEffectsOption"), p.HideEffectsOption},
        {QStringLiteral("DisableMenuBar"), p.DisableMenuBar},
    };
}

// Both sections are registered during this file's static initialisation, like the commands; the
// bools exist only so the calls run.
const bool boxesRegistered = RegisterDumpSection(QStringLiteral("boxes"), Boxes);
const bool projectRegistered = RegisterDumpSection(QStringLiteral("project"), Project);

} // namespace

} // namespace storyloom
