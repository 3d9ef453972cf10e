#pragma once

#include "platform/ui/picture.h"

#include <QString>

namespace storyloom {

// Decodes a picture file (bitmap, JPEG, GIF as a still picture, PNG, icon,
// cursor, ...). The format is found from the contents, because project files
// may carry a numbered extension instead of their own. Icons and cursors keep
// their hot spot. Throws RuntimeError: "File not found" when there is no such
// file, "Invalid picture" when it cannot be decoded.
Picture LoadPictureFile(const QString& nativePath);

} // namespace storyloom
