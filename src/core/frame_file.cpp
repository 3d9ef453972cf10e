#include "core/frame_file.h"

#include "project/numeric_text.h"
#include "project/record_reader.h"

namespace storyloom {

void ReadFrameFile(RecordReader& r, FrameFile& f,
                   const std::function<void(int channel, const ChannelSettings& row)>& onChannelRow) {
    f.BackgroundKind = r.ReadInteger();
    f.BackgroundValue = r.ReadString();
    f.BackgroundTiled = r.ReadBoolean();
    f.restartFrameSound = r.ReadBoolean();
    f.frameSound = r.ReadString();
    f.timerEnabled = r.ReadBoolean();
    f.timerSeconds = Val(r.ReadString());
    f.timerTarget = r.ReadString();
    f.videoFile = r.ReadString();
    r.SkipItem();

    // Each later group is there only when the file goes on before it.
    if (r.AtEnd()) return;
    f.stopAllSounds = r.ReadBoolean();
    f.stopSecondSound = r.ReadBoolean();
    f.secondSound = r.ReadString();

    if (r.AtEnd()) return;
    r.SkipItems(3);
    f.videoNaturalSize = r.ReadBoolean();
    f.videoInCutSceneArea = r.ReadBoolean();
    f.videoLeft = r.ReadLong();
    f.videoTop = r.ReadLong();
    f.videoWidth = r.ReadLong();
    f.videoHeight = r.ReadLong();

    if (r.AtEnd()) return;
    f.frameSoundLoops = r.ReadBoolean();

    if (r.AtEnd()) return;
    f.TimerWithTransition = r.ReadBoolean();
    f.TimerTransitionDuration = r.ReadLong();

    if (r.AtEnd()) return;
    f.TimerTransitionNumber = r.ReadInteger();

    if (r.AtEnd()) return;
    f.scriptEnabled = r.ReadBoolean();
    f.script = PipesToQuotes(r.ReadString());

    if (r.AtEnd()) return;
    r.SkipItems(6);
    f.fadeMilliseconds = Val(r.ReadString());
    r.ReadInteger();
    const int valuesPerRow = r.ReadInteger();
    f.channelRows = r.ReadInteger();
    // Rows of more values than a channel has come from an editor this
    // player does not know: none is used, but they are passed over so that
    // the flag after them is still found.
    if (valuesPerRow <= 5) {
        ChannelSettings row;
        for (int channel = 1; channel <= f.channelRows; ++channel) {
            row = ReadChannelSettings(r, valuesPerRow, row);
            if (onChannelRow) onChannelRow(channel, row);
        }
    } else {
        r.SkipItems(valuesPerRow * f.channelRows);
    }

    if (r.AtEnd()) return;
    f.videoBeforeFrame = r.ReadBoolean();
}

} // namespace storyloom
