#pragma once

#include "platform/display_device.h"

#include <vector>

namespace storyloom {

// A display for tests: a desktop of a chosen size whose mode changes are
// recorded and answered with a chosen result. Installs itself for its
// lifetime.
class FakeDisplay : public DisplayDevice {
public:
    struct Change {
        QSize size;
        std::optional<int> refreshRate;
        bool operator==(const Change&) const = default;
    };

    explicit FakeDisplay(QSize desktop, int refreshRate = 75);
    ~FakeDisplay() override;
    FakeDisplay(const FakeDisplay&) = delete;
    FakeDisplay& operator=(const FakeDisplay&) = delete;

    QSize ScreenSize() const override { return mode_; }
    QSize DesktopSize() const override { return desktop_; }
    int StoredRefreshRate() const override { return refreshRate_; }
    ChangeResult ChangeMode(QSize size, std::optional<int> refreshRate) override;

    // Sets the mode as if the player had changed it outside the game.
    void SetMode(QSize mode) { mode_ = mode; }
    // What the next changes answer; a refusal leaves the mode as it is.
    ChangeResult answer = Changed;
    std::vector<Change> changes;

private:
    QSize desktop_;
    QSize mode_;
    int refreshRate_;
};

} // namespace storyloom
