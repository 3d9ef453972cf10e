/*
 * Checks that an item dropped on an animated picture runs the frame's drag action for that hotspot
 * only when the source control is named "PickedObject". The action keyed "1_lamp.drg" sets the
 * door variable, and the recorded last click is checked as well.
 */
#include "media/media_services.h"

#include "core/action_fixture.h"
#include "core/click_handling.h"
#include "platform/ui/animated_gif_control.h"
#include "platform/ui/frame_control.h"
#include "platform/ui/image_control.h"
#include "platform/ui/picture_box_control.h"

#include <gtest/gtest.h>

namespace storyloom::test {
namespace {

TEST(ItemDrops, AnItemDroppedOnAnAnimatedPictureRunsTheHotspotsItemAction) {
    const struct {
        const char* what;
        const char* sourceName;
        bool runs;
    } cases[] = {{"an inventory item", "PickedObject", true}, {"anything else", "Area", false}};
    for (const auto& c : cases) {
        ActionFixture f;
        f.game.variables.Variables.Add("door", 0);
        f.actions.itemTags[2] = "Lamp";
        f.actions.dragged = 2;
        f.g.project.Write("FramesData/Start.fm0",
                          ActionItems({{.key = "1_lamp.drg", .changeVariable = 1, .variable = "door", .setTrue = true}}));
        // The picture's box stands away from the frame's corner; the picture
        // lies at the box's own corner.
        f.game.AniGifBox->Load(1).Move(300, 450, 600, 600);
        f.game.AniGif->Load(1).SetContainer(&f.game.AniGifBox->Item(1));
        f.game.CutSceneArea->SetVisible(true);
        // Resetting the last click lets the case that runs nothing read zeros.
        LastClick() = {};
        ImageControl source(c.sourceName, &f.game);
        AniGif_DragDrop(f.game, 1, source, 150, 75);
        EXPECT_EQ(f.game.variables.GetVariableValue("door"), c.runs ? 1 : 0) << c.what;
        // Relative to the picture: the box's place does not count.
        EXPECT_EQ(LastClick().LastClickX, c.runs ? 10 : 0) << c.what;
        EXPECT_EQ(LastClick().LastClickY, c.runs ? 5 : 0) << c.what;
        // The cut-scene area is made visible before the drop and must still be visible afterwards
        // in both cases.
        EXPECT_TRUE(f.game.CutSceneArea->Visible()) << c.what;
    }
}

} // namespace
} // namespace storyloom::test
