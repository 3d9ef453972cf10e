/*
 * Tests the value type directly: text and objects are shared on copy, arrays are copied on write,
 * and a locked array is handled differently. It also covers array bounds and resizing, the release
 * of very long reference chains, the native member table, and error texts. Link adjusts a counter
 * it is given whenever an instance is made or destroyed, so each test can check that every object
 * was freed once its values left scope.
 */
#include "platform/vbscript/array_data.h"
#include "platform/vbscript/native_object.h"
#include "platform/vbscript/variant.h"

#include "variant_test_helpers.h"

namespace storyloom::vbs::testing {
namespace {

// Counts live instances, and holds another of its kind (a chain).
class Link : public NativeObject<Link> {
public:
    // The counter must outlive every Link that points to it, since the destructor writes to it.
    explicit Link(int* alive) : alive_(alive) { ++*alive_; }
    ~Link() override { --*alive_; }
    static const MemberTable& Members() {
        // Value can be read and set and is the default, Twice takes exactly one argument and
        // returns its double as a Long, and Count is read-only.
        static const MemberTable table = MemberTable(QStringLiteral("Link"))
            .Property(QStringLiteral("Value"), [](Object& self, Args) { return Of(self).value; },
                      [](Object& self, Args, const Variant& v) { Of(self).value = v; })
            .Method(QStringLiteral("Twice"), 1, 1, [](Object&, Args a) { return Variant::Long(ToLong(a[0]) * 2); })
            .Property(QStringLiteral("Count"), [](Object&, Args) { return Variant::Long(3); })
            .Default(QStringLiteral("Value"));
        return table;
    }
    Variant value;
    // Holds the rest of a chain in the release test.
    Variant next;

private:
    int* alive_;
};

TEST(Variant, CopiesShareTextAndObjectsAndMovesLeaveEmpty) {
    Variant text(QStringLiteral("hello"));
    Variant copy = text;
    EXPECT_EQ(copy.AsString(), QStringLiteral("hello"));
    // Moving leaves the source Empty, while the copy taken earlier still holds the text.
    Variant moved = std::move(text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(moved.AsString(), QStringLiteral("hello"));

    int alive = 0;
    {
        Variant a(Ref<Object>(new Link(&alive)));
        Variant b = a;
        EXPECT_EQ(a.AsObject(), b.AsObject());
        // Replacing one holder's value does not free the object while b still holds it; it is
        // freed only when both leave scope.
        a = Variant::Long(1);
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(Variant::Nothing().IsNothing());
    EXPECT_TRUE(Variant::Missing().IsMissing());
}

TEST(Variant, ArraysAreCopiedOnWrite) {
    Variant a(ArrayData::FromValues({I(1), I(2)}));
    Variant b = a;
    EXPECT_EQ(a.AsArray(), b.AsArray()); // shared until written
    b.MutableArray().At(0) = I(9);
    EXPECT_NE(a.AsArray(), b.AsArray());
    EXPECT_TRUE(SameValue(a.AsArray()->At(0), I(1)));
    EXPECT_TRUE(SameValue(b.AsArray()->At(0), I(9)));
}

TEST(Variant, ALockedArrayIsNeverSharedSoReferencesIntoItStayPrivate) {
    Variant a(ArrayData::FromValues({I(1), I(2)}));
    Ref<ArrayData> lock = a.ArrayRef();
    lock->Lock();
    // Because the lock is a holder, MutableArray keeps the same storage instead of unsharing it.
    // The copy made next must therefore get separate storage, since element points into a's
    // storage.
    Variant& element = a.MutableArray().At(1); // not unshared: only the lock holds it too
    Variant copy = a;
    element = I(7);
    EXPECT_TRUE(SameValue(a.AsArray()->At(1), I(7)));
    EXPECT_TRUE(SameValue(copy.AsArray()->At(1), I(2)));
    lock->Unlock();
}

TEST(ArrayData, BoundsSubscriptsAndPreserve) {
    // Each pair is a lower bound and a count.
    Ref<ArrayData> a = ArrayData::Create({{0, 3}, {1, 2}}); // (0 To 2, 1 To 2)
    const int32_t inside[] = {2, 2};
    const int32_t outside[] = {3, 1};
    // The first subscript varies fastest: (2-0) + (2-1)*3 = 5. Growing only the last dimension
    // therefore leaves (2,2) at flat index 5, which is why "kept" survives the Resize.
    EXPECT_EQ(a->FlatIndex(inside, 2), 5u);
    // A subscript past its bound, or the wrong number of subscripts, gives error 9.
    EXPECT_TRUE(Matches(Attempt([&] { return Variant::Long(int(a->FlatIndex(outside, 2))); }), Err(9)));
    EXPECT_TRUE(Matches(Attempt([&] { return Variant::Long(int(a->FlatIndex(inside, 1))); }), Err(9)));
    a->At(5) = S("kept");
    a->Resize({{0, 3}, {1, 4}});
    EXPECT_TRUE(SameValue(a->At(5), S("kept")));
    EXPECT_EQ(a->Size(), 12u);
    // Changing the first dimension's count gives error 9.
    EXPECT_TRUE(Matches(Attempt([&] { a->Resize({{0, 4}, {1, 4}}); return Variant(); }), Err(9)));

    // A negative count and 61 dimensions give error 9, and 2^20 * 2^20 elements give error 7.
    struct {
        std::vector<ArrayBound> bounds;
        int error;
    } bad[] = {
        {{{0, -1}}, 9},
        {{{0, 1 << 20}, {0, 1 << 20}}, 7},
        {std::vector<ArrayBound>(61, ArrayBound{0, 1}), 9},
    };
    for (const auto& c : bad)
        EXPECT_TRUE(Matches(Attempt([&] { ArrayData::Create(c.bounds); return Variant(); }), Err(c.error)));
    // A count of 0 gives an empty array.
    EXPECT_EQ(ArrayData::Create({{0, 0}})->Size(), 0u); // ReDim a(-1)
}

// Builds 200000-deep chains of objects and of nested arrays. A release that took one stack frame
// per link could overflow the stack at this depth; the counter then confirms that every Link was
// freed.
TEST(RefCounted, ReleasingALongChainDoesNotRecurse) {
    int alive = 0;
    {
        Variant head;
        for (int i = 0; i < 200000; ++i) {
            Ref<Link> link(new Link(&alive));
            // Moving head into next keeps exactly one reference to each link.
            link->next = std::move(head);
            head = Variant(Ref<Object>(link));
        }
        Variant nested;
        for (int i = 0; i < 200000; ++i) nested = Variant(ArrayData::FromValues({std::move(nested)}));
    }
    EXPECT_EQ(alive, 0);
}

TEST(NativeObject, MembersByNameDefaultAndErrors) {
    int alive = 0;
    Ref<Link> link(new Link(&alive));
    Object& o = *link;
    // Member lookup ignores case.
    const MemberId value = o.FindMember(QStringLiteral("VALUE"));
    ASSERT_NE(value, kNoMember);
    const Variant five = I(5);
    // A Let access with no arguments stores through the setter, and DefaultValue then reads Value
    // back.
    o.Invoke(value, Access::Let, {}, &five);
    EXPECT_TRUE(SameValue(o.DefaultValue(), I(5)));
    Variant arg = I(21);
    Variant* argv[] = {&arg};
    EXPECT_TRUE(SameValue(o.Get(QStringLiteral("twice"), Args(argv, 1)), L(42)));
    EXPECT_EQ(o.FindMember(QStringLiteral("Missing")), kNoMember);
    EXPECT_EQ(o.TypeName(), QStringLiteral("Link"));

    // Twice called with no arguments gives 450, a Let on the read-only Count gives 438, and an
    // unknown name gives 438, raised by the lambda itself because FindMember only returns
    // kNoMember.
    struct {
        const char* member;
        Access access;
        int args;
        int error;
    } bad[] = {
        {"Twice", Access::Get, 0, 450},
        {"Count", Access::Let, 0, 438},
        {"Nope", Access::Get, 0, 438},
    };
    for (const auto& c : bad) {
        const Outcome out = Attempt([&] {
            const MemberId id = o.FindMember(QString::fromUtf8(c.member));
            if (id == kNoMember) ThrowError(ScriptError::ObjectDoesNotSupportMember);
            return o.Invoke(id, c.access, Args(argv, c.args), &five);
        });
        EXPECT_TRUE(Matches(out, Err(c.error))) << c.member;
    }
    // Link does not support enumeration, so Enumerate gives error 451.
    EXPECT_TRUE(Matches(Attempt([&] { o.Enumerate(); return Variant(); }), Err(451)));
}

TEST(ScriptError, StandardTextsAndHostMessage) {
    EXPECT_EQ(ScriptError(13).description(), QStringLiteral("Type mismatch"));
    EXPECT_EQ(ScriptError(1002).source(), QStringLiteral("VBScript compilation error"));
    EXPECT_EQ(ScriptError(500).source(), QStringLiteral("VBScript runtime error"));
    ScriptError e(500);
    e.WithDetail(QStringLiteral("x"));
    EXPECT_EQ(e.HostMessage(), QStringLiteral("Variable is undefined: 'x'"));
    // A timeout cannot be caught, so a script cannot trap it and keep running.
    EXPECT_FALSE(ScriptError(ScriptError::ScriptTimedOut).IsCatchable());
}

} // namespace
} // namespace storyloom::vbs::testing
