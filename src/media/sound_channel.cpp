/*
 * Fills a channel row from however many values the file gives and turns the 0-to-10 volume into
 * the players' hundredths of a decibel.
 */
#include "media/sound_channel.h"

#include "platform/runtime_error.h"
#include "project/record_reader.h"

#include <cmath>
#include <limits>

namespace storyloom {

ChannelSettings ReadChannelSettings(RecordReader& reader, int valuesPerRow, const ChannelSettings& previous) {
    // A copy of the previous row, so the values past valuesPerRow carry over; 0 or less reads
    // nothing.
    ChannelSettings row = previous;
    if (valuesPerRow >= 1) row.request = reader.ReadInteger();
    if (valuesPerRow >= 2) row.fade = reader.ReadBoolean();
    if (valuesPerRow >= 3) row.loop = reader.ReadBoolean();
    if (valuesPerRow >= 4) row.volume = reader.ReadDouble();
    if (valuesPerRow >= 5) row.fileName = reader.ReadString();
    return row;
}

qint32 VolumeToPlayer(double v) {
    // Halves go to the even neighbour, as the run-time's conversion does.
    const double hundredths = std::nearbyint((v - 10) * 400);
    // The negated range test also throws for NaN. For example, 8 gives -800 and 0 gives -4000.
    if (!(hundredths >= std::numeric_limits<qint32>::min() && hundredths <= std::numeric_limits<qint32>::max()))
        throw RuntimeError(RuntimeError::Overflow);
    return qint32(hundredths);
}

} // namespace storyloom
