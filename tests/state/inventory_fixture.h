#pragma once

#include "core/game_fixture.h"
#include "platform/pass_clock.h"
#include "state/inventory.h"

#include <QStringList>

namespace storyloom::test {

// A clock whose every pass takes one sixtieth of a second, without waiting.
class SteppedClock : public PassClock {
public:
    explicit SteppedClock(double* now) : now_(now) {}
    double Now() override { return *now_; }
    void WaitForNextPass() override { *now_ += 1.0 / 60; }

private:
    double* now_;
};

// A game window 640 pixels wide with its inventory installed (paced by a
// SteppedClock) and the item files of "key", "box", "gem" and "lamp", each
// with a 32 x 32 icon.
struct InventoryFixture : GameFixture {
    InventoryFixture();

    // Writes Areas/NAME.obj naming the icon NAME.bmp, and the icon unless told not to.
    void WriteItem(const QString& name, bool withIcon = true);
    // Adds items without opening the strip.
    void Hold(const QStringList& names);
    QStringList Held() const;
    // The error reports shown since the last call, by their details.
    QStringList Reports();

    double now = 0;
    Inventory* inventory = nullptr;
};

} // namespace storyloom::test
