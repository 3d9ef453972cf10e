#pragma once

#include <QString>

namespace storyloom {

// The path under which a picture, cursor, sound or video of the project
// should be opened: the path itself when the file exists, else the file
// under its numbered alternate extension, else what the multi-disc lookup
// finds. When nothing is found the player is warned (unless the game is
// stopped) and the last candidate is returned anyway: the caller then fails
// to open it and says so in its own words. Never fails.
QString LocateProjectFile(const QString& path);

} // namespace storyloom
