/*
 * Reads the local clock through Qt for Now and Timer.
 */
#include "platform/vbscript/local_clock.h"

#include "platform/vbscript/date_time.h"

#include <QDateTime>
#include <cmath>

namespace storyloom::vbs {

double LocalNowSerial() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate day = now.date();
    const QTime time = now.time();
    // Milliseconds are dropped here, so the serial holds whole seconds.
    return SerialFromParts({day.year(), day.month(), day.day(), time.hour(), time.minute(), time.second()});
}

double SecondsSinceMidnight() {
    const QTime time = QTime::currentTime();
    // Truncates to hundredths and never rounds: 45296789 ms gives floor(4529678.9) = 4529678, then
    // 45296.78 seconds.
    return std::floor(time.msecsSinceStartOfDay() / 10.0) / 100.0;
}

} // namespace storyloom::vbs
