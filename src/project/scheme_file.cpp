#include "project/scheme_file.h"

#include "platform/file_lookup.h"
#include "project/procedure_guard.h"
#include "project/record_reader.h"

namespace storyloom {

namespace {

// Only four pictures have a place on the window: three buttons and the
// background tile.
constexpr int kSchemePictures = 4;
const QString kDefaultPicture = QStringLiteral("[default]");

void ReadInto(RecordReader& reader, SchemeFile& scheme) {
    reader.SkipItems(3);
    const int count = reader.ReadInteger();
    if (count <= 0) return;
    scheme.hasPictures = true;
    // Once the file has run short every further name reads as the default;
    // stop asking the reader then, however large the count claims to be.
    bool readable = true;
    for (int i = 0; i < count && (readable || i < kSchemePictures); ++i) {
        QString name = kDefaultPicture;
        if (readable) {
            try {
                name = reader.ReadString();
            } catch (const RuntimeError&) {
                readable = false;
            }
        }
        if (i < kSchemePictures) scheme.pictures << name;
    }
    if (!readable) return;

    const int colorCount = reader.ReadInteger();
    if (colorCount == 0) return;
    for (int i = 0; i < (colorCount >= 4 ? 4 : 3); ++i) scheme.colors.push_back(VbColor(reader.ReadLong()));

    if (reader.AtEnd()) return;
    reader.SkipItems(3);
    scheme.titleHidden = reader.ReadBoolean();

    if (reader.AtEnd()) return;
    reader.SkipItem();
    scheme.logoVariant = reader.ReadInteger();
    scheme.logoFlag = reader.ReadBoolean();
}

} // namespace

QString SchemeFilePath(const QString& schemesPath, const QString& schemeName, const QString& fileName) {
    return schemesPath + schemeName + QStringLiteral("\\") + fileName;
}

bool IsNoPictureName(const QString& name) {
    return name.compare(QLatin1String("[none]"), Qt::CaseInsensitive) == 0 ||
           name.compare(kDefaultPicture, Qt::CaseInsensitive) == 0;
}

SchemeFile ReadSchemeFile(const QString& schemesPath, const QString& schemeName) {
    SchemeFile scheme;
    const QString path = SchemeFilePath(schemesPath, schemeName, QStringLiteral("Scheme.txt"));
    if (!FileExists(path)) return scheme;
    scheme.found = true;
    // A scheme is decoration: whatever goes wrong only ends the reading.
    RunGuarded(
        [&] {
            RecordReader reader = RecordReader::Open(path);
            ReadInto(reader, scheme);
        },
        [](const RuntimeError&) {});
    return scheme;
}

} // namespace storyloom
