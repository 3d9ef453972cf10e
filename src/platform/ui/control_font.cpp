#include "platform/ui/control_font.h"

#include <QtMath>

namespace storyloom {

namespace {

// Families of the games' systems and their metric-compatible stand-ins, in
// order of preference. Qt uses a substitute only when the family itself is
// not installed.
void InstallSubstitutes() {
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    const QStringList serif{QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")};
    const QStringList mono{QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")};
    for (const char* family : {"Arial", "MS Sans Serif", "Microsoft Sans Serif", "Helvetica", "Tahoma", "Verdana"})
        QFont::insertSubstitutions(QString::fromLatin1(family), sans);
    for (const char* family : {"Times New Roman", "MS Serif", "Times"}) QFont::insertSubstitutions(QString::fromLatin1(family), serif);
    for (const char* family : {"Courier New", "Courier", "Lucida Console"})
        QFont::insertSubstitutions(QString::fromLatin1(family), mono);
}

} // namespace

QFont ControlFont::ToQFont() const {
    static const bool installed = (InstallSubstitutes(), true);
    (void)installed;
    QFont font(name);
    font.setPixelSize(std::max(1, qRound(size * 96.0 / 72.0)));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikethru);
    return font;
}

} // namespace storyloom
