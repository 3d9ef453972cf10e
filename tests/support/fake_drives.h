#pragma once

#include "platform/drives.h"

namespace storyloom {

// Drives for tests: the letters and folders given, nothing of the machine.
// Installs itself for its lifetime.
class FakeDrives : public Drives {
public:
    explicit FakeDrives(std::vector<Drive> drives = {}) : drives_(std::move(drives)) { Drives::Install(this); }
    ~FakeDrives() override { Drives::Install(nullptr); }
    FakeDrives(const FakeDrives&) = delete;
    FakeDrives& operator=(const FakeDrives&) = delete;

    std::vector<Drive> List() const override { return drives_; }
    void Set(std::vector<Drive> drives) { drives_ = std::move(drives); }

private:
    std::vector<Drive> drives_;
};

} // namespace storyloom
