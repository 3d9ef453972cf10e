/*
 * Undoes the scrambling of procedure lines. InitKeyTable turns the built-in key once into 21
 * offsets, and NameSum gives a per-project number. DecryptString reads the stored line backwards
 * and moves each printable character down by a step made from the offset, the position, the key
 * and that number, modulo 94.
 */
#include "project/text_scrambling.h"

#include "platform/code_page.h"
#include "platform/runtime_error.h"

#include <limits>

namespace storyloom {

namespace {

constexpr char kKey[] = "qamzplyowhitkrsvbnjcu";
constexpr int kFirstPrintable = 32;
constexpr int kLastPrintable = 126;
// The scrambler works modulo 94, so "~" (126) never comes out of it.
constexpr int kModulus = 94;

// Filled once; KeyTable calls InitKeyTable first, so readers never see the zero-filled table.
std::array<qint32, 21> table{};
bool tableBuilt = false;

qint32 Checked32(qint64 value) {
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw RuntimeError(RuntimeError::Overflow);
    return static_cast<qint32>(value);
}

int Unscramble(int code, qint32 step) {
    if (code < kFirstPrintable || code > kLastPrintable) return code;
    // For example, code 40 with step 10 gives -2 % 94 = -2, then +94 = 92, which is character 124.
    int plain = Checked32(qint64(code - kFirstPrintable) - step) % kModulus; // sign of the dividend
    if (plain < 0) plain += kModulus;
    return plain + kFirstPrintable;
}

} // namespace

const std::array<qint32, 21>& KeyTable() {
    InitKeyTable();
    return table;
}

void InitKeyTable() {
    if (tableBuilt) return;
    for (size_t i = 0; i < table.size(); ++i) table[i] = kKey[i] - kFirstPrintable;
    tableBuilt = true;
}

qint32 NameSum(const QString& text) {
    qint64 sum = 0;
    // Each running total is checked, so a name whose byte sum passes the 32-bit range throws
    // Overflow. For example, "AB" gives 65 + 66 = 131.
    for (const char byte : EncodeAnsi(text)) sum = Checked32(sum + uchar(byte));
    return static_cast<qint32>(sum);
}

QString DecryptString(const QString& text, qint32 number) {
    if (text.isEmpty()) return {};
    const QByteArray stored = EncodeAnsi(text);
    const std::array<qint32, 21>& key = KeyTable();
    const qint64 offset = uchar(stored[0]) - kFirstPrintable;
    QByteArray plain;
    plain.reserve(stored.size() - 1);
    // The last stored character holds the first plain one.
    for (qsizetype i = 0; i + 1 < stored.size(); ++i) {
        // The product and the sum are each checked for the 32-bit range.
        const qint32 step = Checked32(Checked32((offset + i) * key[i % key.size()]) + qint64(number));
        plain += char(Unscramble(uchar(stored[stored.size() - 1 - i]), step));
    }
    return DecodeAnsi(plain);
}

} // namespace storyloom
