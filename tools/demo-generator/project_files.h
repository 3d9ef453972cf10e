#pragma once

#include "description.h"

#include <QString>

namespace storyloom::demo {

// Writes the whole project folder `folder` (which must exist and be empty):
// the Config files, one set of frame files per frame, the pictures and the
// cursors. Throws std::runtime_error (or the record writer's RuntimeError)
// when a file cannot be written.
void WriteProject(const Description& description, const QString& folder);

// Writes the project into `output`, replacing the project folder that may
// stand there. The new folder is built beside it and put in place only when
// complete, so a failed write leaves the previous game as it was. A folder
// that holds anything but a project (no Config/General) is never replaced.
void ReplaceProject(const Description& description, const QString& output);

// One scrambled line of the procedures file: `offset` (1 to 93) picks the
// line's header character; the characters follow backwards, each shifted by
// the key. The player's unscrambling gives `plain` back, unless it holds a
// "~", which comes back as a blank.
QString ScrambleLine(const QString& plain, qint32 number, int offset);

} // namespace storyloom::demo
