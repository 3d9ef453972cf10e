#pragma once

#include "platform/ui/vb_color.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace storyloom {

// What a welcome-screen scheme file ("Scheme.txt" in the scheme's folder
// under SchemesPath) says, as far as it could be read. The file is applied
// group by group as it is read, so a file that ends early or holds a bad item
// still gives everything before that point; whatever it did not reach stays
// empty here.
struct SchemeFile {
    // The file was there at all (no file: plain text buttons).
    bool found = false;
    // False when the picture count could not be read or was 0: the scheme
    // then stops before touching the buttons.
    bool hasPictures = false;
    // The picture names for Img(0) to Img(3), at most four (names beyond are
    // read past). A name the file ran out before reads "[default]". Fewer
    // than four when the count was smaller: those pictures are not touched.
    QStringList pictures;
    // The colours read, in file order: window background, title, other
    // labels, and (only when the count says 4 or more) the button labels.
    std::vector<VbColor> colors;
    // Not 0 in the file: the title is hidden.
    std::optional<bool> titleHidden;
    std::optional<qint16> logoVariant;
    std::optional<bool> logoFlag;
};

// The scheme file of scheme `schemeName`: schemesPath + schemeName + "\" +
// "Scheme.txt". Never fails: problems end the reading where they occur.
SchemeFile ReadSchemeFile(const QString& schemesPath, const QString& schemeName);

// The full path of a file of the scheme (its pictures lie beside the file).
QString SchemeFilePath(const QString& schemesPath, const QString& schemeName, const QString& fileName);

// "[none]" and "[default]", in any letter case, stand for no picture.
bool IsNoPictureName(const QString& name);

} // namespace storyloom
