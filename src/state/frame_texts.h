#pragma once

#include "platform/ui/control_array.h"

#include <QString>
#include <QtGlobal>

namespace storyloom {

class LabelControl;

// The text boxes of a frame: labels of the array Text, one per record of the
// frame's text-box file (FramesDataPath + frame + ".mr1" when it exists,
// else ".fm1").

// Creates the text boxes of `frame` as elements after the present upper
// bound of Text. MergedTextIndex becomes the index of the first text box
// that was merged in from another frame (1 when there is none). A record
// that is cut short or holds a value of the wrong type still gives its text
// box, with the values read; nothing is reported for it. `bringToFront`
// tells whether the new boxes go in front of the frame's other pictures
// (they do once the game window shows).
void LoadFrameTexts(ControlArray<LabelControl>& Text, const QString& frame, qint16& MergedTextIndex,
                    bool bringToFront);

// Removes every text box above the template, ignoring failures.
void ResetFrameTexts(ControlArray<LabelControl>& Text);

} // namespace storyloom
