#pragma once

#include <QString>

namespace storyloom {

// The project's script procedures from ConfigPath + "Procedures": the lines
// after the three header lines, joined by CR LF (none after the last),
// unscrambled when the More file's "ProcEncr" is 1. "" when there is no
// file; a file that cannot be read shows "Error loading projet procedures."
// and gives "".
QString LoadProcedures();

} // namespace storyloom
