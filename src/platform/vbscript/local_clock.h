#pragma once

namespace storyloom::vbs {

// The local date and time as a date serial (what Now returns).
double LocalNowSerial();
// Seconds since local midnight, with hundredths (what Timer returns).
double SecondsSinceMidnight();

} // namespace storyloom::vbs
