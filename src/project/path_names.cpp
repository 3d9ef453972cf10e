/*
 * Turns file paths into the two forms other code needs: the bare file name after the last
 * separator, and the same path with a media extension swapped for its numbered one from a fixed
 * table of twelve pairs. Both are pure string functions with no shared state. The table is
 * searched in order and the first pair whose extension matches gives the result.
 */
#include "project/path_names.h"

#include <array>

namespace storyloom {

namespace {

// One pair of the table: a lowercase four-character extension with its leading point, and a
// replacement of the same length.
struct Alternate {
    const char16_t* extension;
    const char16_t* alternate;
};

// The numbers have gaps (001, 009, 013 and 015 are never used); the editor
// that stores the files relies on exactly these.
constexpr std::array<Alternate, 12> kAlternates{{{u".ico", u".002"},
                                                 {u".cur", u".003"},
                                                 {u".bmp", u".004"},
                                                 {u".jpg", u".005"},
                                                 {u".gif", u".006"},
                                                 {u".wmf", u".007"},
                                                 {u".emf", u".008"},
                                                 {u".wav", u".010"},
                                                 {u".mid", u".011"},
                                                 {u".mp3", u".012"},
                                                 {u".avi", u".014"},
                                                 {u".wma", u".016"}}};

} // namespace

QString GetFileTitle(const QString& path) {
    // lastIndexOf gives -1 for an absent separator, so the larger of the two is whichever comes
    // last. With neither, -1 + 1 makes mid start at 0 and return the whole string. Example:
    // "a/b\c.bmp" has '\' at 3 and '/' at 1, so the title is "c.bmp".
    const qsizetype separator = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(separator + 1);
}

QString AlternateExtension(const QString& path) {
    // A string shorter than four characters cannot hold an extension and is returned as it is;
    // this also keeps right(4) and size() - 4 below in range.
    if (path.size() < 4) return path;
    // Lowercasing makes the match case-insensitive against the all-lowercase table. Only the last
    // four characters count, so ".jpeg" never matches.
    const QString extension = path.right(4).toLower();
    // Example: "Pic.BMP" gives ".bmp", which matches the fourth pair, so the result is "Pic" +
    // ".004" = "Pic.004". The name part keeps its own letter case.
    for (const Alternate& a : kAlternates)
        if (extension == QStringView(a.extension)) return path.left(path.size() - 4) + QString::fromUtf16(a.alternate);
    return path;
}

} // namespace storyloom
