// The inventory strip's slide, paced by the display: it must take about
// 0.3 s to open and to close whatever the machine, with the CPU left idle
// between passes. Prints the wall time and the CPU time of each slide.
#include "bench_registry.h"

#include "core/game.h"
#include "platform/dialogs.h"
#include "platform/scripted_dialogs.h"
#include "project/project_information.h"
#include "state/inventory.h"

#include <QElapsedTimer>
#include <cstdio>
#include <ctime>

namespace storyloom {
namespace {

double CpuMs() { return double(std::clock()) * 1000.0 / CLOCKS_PER_SEC; }

STORYLOOM_BENCHMARK(inventory_slide) {
    ProjectInformation& info = ProjectInfo();
    info.GameWidth = 800;
    info.GameHeight = 600;
    info.RunInWindow = true;
    info.InventoryEnabled = true;
    info.InventoryOpenAnimated = true;
    info.InventoryCloseAnimated = true;
    ScriptedDialogs dialogs;
    Dialogs::Install(&dialogs);
    {
        Game game;
        Inventory& inventory = InstallInventory(game);
        game.ResetAll();
        for (const char* direction : {"open", "close", "open", "close"}) {
            QElapsedTimer wall;
            const double cpu = CpuMs();
            wall.start();
            if (direction[0] == 'o')
                inventory.OpenInventoryStrip();
            else
                inventory.CloseInventoryStrip();
            std::printf("inventory_slide: %s %.0f ms (goal %.0f ms), CPU %.1f ms\n", direction,
                        double(wall.nsecsElapsed()) / 1e6, Inventory::kSlideSeconds * 1000, CpuMs() - cpu);
        }
    }
    Dialogs::Install(nullptr);
}

} // namespace
} // namespace storyloom
