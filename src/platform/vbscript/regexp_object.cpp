/*
 * Provides the script RegExp object, and the Matches and SubMatches collections its methods
 * return, on top of QRegularExpression. Every property setter marks the compiled expression stale,
 * and Compiled rebuilds it through TranslatePattern on the next Test, Execute or Replace, raising
 * error 5017 while it is invalid. Execute and Replace share Matches, which applies Global. Execute
 * wraps each match in a MatchObject inside a ValueList, and Replace rebuilds the subject,
 * expanding $ sequences in the replacement through Substitution and Expand.
 */
#include "platform/vbscript/regexp_object.h"

#include "platform/vbscript/array_data.h"
#include "platform/vbscript/builtin_arguments.h"
#include "platform/vbscript/builtin_table.h"
#include "platform/vbscript/conversions.h"
#include "platform/vbscript/library_families.h"
#include "platform/vbscript/regex_pattern.h"
#include "platform/vbscript/script_error.h"
#include "platform/vbscript/snapshot_enumerator.h"

namespace storyloom::vbs {

namespace {

constexpr int32_t kRegexSyntaxError = 5017;

// An indexed, enumerable list of values: the Matches and SubMatches
// collections. Item is the default member; a wrong index is an invalid
// argument.
class ValueList : public NativeObject<ValueList> {
public:
    // Items are moved in and never changed afterwards, so a collection stays as it was when it was
    // built.
    ValueList(QString typeName, std::vector<Variant> items) : typeName_(std::move(typeName)), items_(std::move(items)) {}

    QString TypeName() const override { return typeName_; }
    std::unique_ptr<Enumerator> Enumerate() override { return std::make_unique<SnapshotEnumerator>(items_); }

    static const MemberTable& Members() {
        static const MemberTable table = [] {
            // Both collection kinds share this table; the name each one reports comes from
            // typeName_ through TypeName.
            MemberTable t(QStringLiteral("ValueList"));
            t.Property(QStringLiteral("Item"), [](Object& self, Args args) {
                const auto& items = Of(self).items_;
                // The index is zero-based; a negative index, or one equal to Count, raises invalid
                // argument rather than returning Empty.
                const int32_t index = ToLong(args[0]);
                if (index < 0 || index >= static_cast<int32_t>(items.size())) ThrowInvalidArgument();
                return items[index];
            }, {}, 1);
            t.Property(QStringLiteral("Count"), [](Object& self, Args) {
                return Variant::Long(static_cast<int32_t>(Of(self).items_.size()));
            });
            t.Default(QStringLiteral("Item"));
            return t;
        }();
        return table;
    }

private:
    QString typeName_;
    std::vector<Variant> items_;
};

// One match: Value (the default), FirstIndex (0-based), Length, SubMatches
// (Empty for a group that took no part).
class MatchObject : public NativeObject<MatchObject> {
public:
    // Keeps the whole match, so each property reads from it on demand.
    explicit MatchObject(const QRegularExpressionMatch& match) : match_(match) {}

    static const MemberTable& Members() {
        static const MemberTable table = [] {
            MemberTable t(QStringLiteral("IMatch2"));
            t.Property(QStringLiteral("Value"), [](Object& self, Args) { return Variant(Of(self).match_.captured(0)); });
            t.Property(QStringLiteral("FirstIndex"), [](Object& self, Args) {
                return Variant::Long(static_cast<int32_t>(Of(self).match_.capturedStart(0)));
            });
            t.Property(QStringLiteral("Length"), [](Object& self, Args) {
                return Variant::Long(static_cast<int32_t>(Of(self).match_.capturedLength(0)));
            });
            t.Property(QStringLiteral("SubMatches"), [](Object& self, Args) { return Of(self).SubMatches(); });
            t.Default(QStringLiteral("Value"));
            return t;
        }();
        return table;
    }

private:
    Variant SubMatches() const {
        std::vector<Variant> groups;
        // Runs to whichever is larger, the last group that captured or the group count, so
        // trailing groups that took no part still appear: (a)(b)? on "a" gives "a" and Empty.
        for (int i = 1; i <= match_.lastCapturedIndex() || i <= match_.regularExpression().captureCount(); ++i)
            groups.push_back(match_.capturedStart(i) < 0 ? Variant() : Variant(match_.captured(i)));
        // A new list is built on every read of SubMatches.
        return Variant(Ref<Object>(MakeRef<ValueList>(QStringLiteral("ISubMatches"), std::move(groups))));
    }

    QRegularExpressionMatch match_;
};

// The text a "$" sequence of a replacement stands for, and how many
// characters of the replacement it took; 0 when it is a plain "$".
std::pair<QString, int> Substitution(const QRegularExpressionMatch& m, const QString& text, const QString& r,
                                     qsizetype at) {
    // A '$' at the very end has nothing after it and stays literal.
    if (at + 1 >= r.size()) return {QString(), 0};
    const QChar next = r[at + 1];
    switch (next.unicode()) {
    case '$': return {QStringLiteral("$"), 2};
    case '&': return {m.captured(0), 2};
    // $` and $' are the parts of the whole subject before and after the match.
    case '`': return {text.left(m.capturedStart(0)), 2};
    case '\'': return {text.mid(m.capturedEnd(0)), 2};
    default: break;
    }
    if (!next.isDigit()) return {QString(), 0};
    const int groups = m.regularExpression().captureCount();
    // Two digits when that group exists, else one.
    if (at + 2 < r.size() && r[at + 2].isDigit()) {
        // Two digits win only when that group exists: with three groups "$12" is group 1 followed
        // by a literal "2", and with twelve groups it is group 12.
        const int two = next.digitValue() * 10 + r[at + 2].digitValue();
        if (two >= 1 && two <= groups) return {m.captured(two), 3};
    }
    const int one = next.digitValue();
    // $0, or a number past the group count, is no substitution, so Expand copies the '$' and the
    // digits stay as text.
    if (one >= 1 && one <= groups) return {m.captured(one), 2};
    return {QString(), 0};
}

QString Expand(const QRegularExpressionMatch& m, const QString& text, const QString& replacement) {
    QString out;
    for (qsizetype i = 0; i < replacement.size();) {
        if (replacement[i] == QLatin1Char('$')) {
            const auto [value, taken] = Substitution(m, text, replacement, i);
            // An unrecognised sequence takes 0 characters, so only the '$' is copied and scanning
            // resumes right after it.
            if (taken) {
                out += value;
                i += taken;
                continue;
            }
        }
        out += replacement[i++];
    }
    return out;
}

} // namespace

const QRegularExpression& RegExpObject::Compiled() {
    // Only the case flag becomes a compile option; Multiline is applied by TranslatePattern and
    // Global by Matches.
    if (!compiledIsCurrent_) {
        QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption;
        if (ignoreCase_) options |= QRegularExpression::CaseInsensitiveOption;
        compiled_ = QRegularExpression(TranslatePattern(pattern_, multiline_), options);
        compiledIsCurrent_ = true;
    }
    // Checked on every call, not only after a rebuild, so each use raises 5017 until a setter
    // makes the pattern valid.
    if (!compiled_.isValid()) ThrowError(kRegexSyntaxError);
    return compiled_;
}

std::vector<QRegularExpressionMatch> RegExpObject::Matches(const QString& text) {
    const QRegularExpression& re = Compiled();
    std::vector<QRegularExpressionMatch> matches;
    // Without Global only the first match is kept, so Execute and Replace see at most one.
    if (!global_) {
        QRegularExpressionMatch m = re.match(text);
        if (m.hasMatch()) matches.push_back(m);
        return matches;
    }
    // globalMatch resumes after each match and handles empty matches itself.
    for (auto it = re.globalMatch(text); it.hasNext();) matches.push_back(it.next());
    return matches;
}

bool RegExpObject::Test(const QString& text) {
    // Ignores Global: one match anywhere is enough.
    return Compiled().match(text).hasMatch();
}

Variant RegExpObject::Execute(const QString& text) {
    std::vector<Variant> items;
    for (const QRegularExpressionMatch& m : Matches(text)) items.emplace_back(Ref<Object>(MakeRef<MatchObject>(m)));
    return Variant(Ref<Object>(MakeRef<ValueList>(QStringLiteral("IMatchCollection2"), std::move(items))));
}

QString RegExpObject::Replace(const QString& text, const QString& replacement) {
    QString out;
    qsizetype copied = 0;
    // copied marks where the last match ended, and the text between matches is kept: pattern "o"
    // with Global and replacement "[$&]" turns "foo" into "f[o][o]".
    for (const QRegularExpressionMatch& m : Matches(text)) {
        out += QStringView(text).mid(copied, m.capturedStart(0) - copied);
        out += Expand(m, text, replacement);
        copied = m.capturedEnd(0);
    }
    out += QStringView(text).mid(copied);
    return out;
}

const MemberTable& RegExpObject::Members() {
    static const MemberTable table = [] {
        MemberTable t(QStringLiteral("IRegExp2"));
        // Builds the getter and setter of IgnoreCase, Global and Multiline through a member
        // pointer; each setter marks the compiled expression stale.
        const auto flag = [&t](const char* name, bool RegExpObject::*member) {
            t.Property(
                QString::fromLatin1(name), [member](Object& self, Args) { return Variant::Boolean(Of(self).*member); },
                [member](Object& self, Args, const Variant& value) {
                    Of(self).*member = ToBoolean(value);
                    Of(self).compiledIsCurrent_ = false;
                });
        };
        t.Property(
            QStringLiteral("Pattern"), [](Object& self, Args) { return Variant(Of(self).pattern_); },
            [](Object& self, Args, const Variant& value) {
                // The pattern is only stored here; a bad pattern raises no error until the next
                // Test, Execute or Replace compiles it.
                Of(self).pattern_ = ToString(value);
                Of(self).compiledIsCurrent_ = false;
            });
        flag("IgnoreCase", &RegExpObject::ignoreCase_);
        flag("Global", &RegExpObject::global_);
        flag("Multiline", &RegExpObject::multiline_);
        t.Method(QStringLiteral("Test"), 1, 1,
                 [](Object& self, Args args) { return Variant::Boolean(Of(self).Test(ToString(args[0]))); });
        t.Method(QStringLiteral("Execute"), 1, 1,
                 [](Object& self, Args args) { return Of(self).Execute(ToString(args[0])); });
        t.Method(QStringLiteral("Replace"), 2, 2, [](Object& self, Args args) {
            return Variant(Of(self).Replace(ToString(args[0]), ToString(args[1])));
        });
        return t;
    }();
    return table;
}

void AddRegExpClass(BuiltinTable& table) {
    // One factory serves both the class name and the ProgID, and each creation gives a new object.
    const ObjectFactory factory = [](Context&) -> Ref<Object> { return MakeRef<RegExpObject>(); };
    table.AddClass(QStringLiteral("RegExp"), factory);
    table.AddProgId(QStringLiteral("VBScript.RegExp"), factory);
}

} // namespace storyloom::vbs
