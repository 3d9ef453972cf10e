#pragma once

#include "platform/ui/member_table.h"
#include "platform/runtime_error.h"
#include "platform/ui/property_value.h"

#include <QFont>
#include <QString>

namespace storyloom {

// A font as games describe it: family, size in points, styles.
struct ControlFont {
    QString name = QStringLiteral("MS Sans Serif");
    double size = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;

    bool operator==(const ControlFont&) const = default;

    // The font at the games' 96 pixels per inch. Families a game names that
    // this machine lacks are replaced by metric-compatible ones ("Arial" by
    // Liberation Sans or DejaVu Sans, ...), so that text keeps its size.
    QFont ToQFont() const;
};

// Adds FontName, FontSize, FontBold, FontItalic, FontUnderline and
// FontStrikethru to a kind with Font() and SetFont(ControlFont).
template <class T>
void AddFontMembers(MemberTable& t) {
    auto with = [](T& c, auto change) {
        ControlFont f = c.Font();
        change(f);
        c.SetFont(f);
    };
    t.Property<T>(
        "FontName", [](const T& c) { return QVariant(c.Font().name); },
        [with](T& c, const QVariant& v) { with(c, [&](ControlFont& f) { f.name = PropertyToText(v); }); });
    t.Property<T>(
        "FontSize", [](const T& c) { return QVariant(c.Font().size); },
        [with](T& c, const QVariant& v) {
            const double size = PropertyToDouble(v);
            if (size <= 0 || size > 2160) throw RuntimeError(RuntimeError::InvalidPropertyValue);
            with(c, [&](ControlFont& f) { f.size = size; });
        });
    t.Property<T>(
        "FontBold", [](const T& c) { return QVariant(c.Font().bold); },
        [with](T& c, const QVariant& v) { with(c, [&](ControlFont& f) { f.bold = PropertyToBool(v); }); });
    t.Property<T>(
        "FontItalic", [](const T& c) { return QVariant(c.Font().italic); },
        [with](T& c, const QVariant& v) { with(c, [&](ControlFont& f) { f.italic = PropertyToBool(v); }); });
    t.Property<T>(
        "FontUnderline", [](const T& c) { return QVariant(c.Font().underline); },
        [with](T& c, const QVariant& v) { with(c, [&](ControlFont& f) { f.underline = PropertyToBool(v); }); });
    t.Property<T>(
        "FontStrikethru", [](const T& c) { return QVariant(c.Font().strikethru); },
        [with](T& c, const QVariant& v) { with(c, [&](ControlFont& f) { f.strikethru = PropertyToBool(v); }); });
}

} // namespace storyloom
