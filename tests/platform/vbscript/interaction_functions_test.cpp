/*
 * Tests the MsgBox, InputBox and LoadPicture built-ins against the host callbacks kept in the
 * caller context's InteractionHooks state. Each test installs a lambda for one hook before any
 * call, runs the calls through BuiltinCaller, and then inspects what the lambda recorded. With no
 * hooks installed, each of the three calls fails with a script error. Picture gives the loader
 * hook a native object whose type name can be checked.
 */
#include "platform/vbscript/interaction_hooks.h"
#include "platform/vbscript/native_object.h"
#include "builtin_test_helpers.h"

namespace storyloom::vbs::testing {
namespace {

// Native object whose member table is built from only the name "Picture", so TypeName of a loaded
// picture reports that name.
class Picture : public NativeObject<Picture> {
public:
    static const MemberTable& Members() {
        // Function-local static, built once and shared by every Picture.
        static const MemberTable table(QStringLiteral("Picture"));
        return table;
    }
};

// CheckCalls uses a fresh caller with no hooks set: MsgBox and InputBox give error 70, LoadPicture
// gives error 53.
TEST(InteractionFunctions, WithoutHooksTheUserCannotBeAsked) {
    CheckCalls({
        {"MsgBox", {S("hello")}, Err(70)},
        {"InputBox", {S("name?")}, Err(70)},
        {"LoadPicture", {S("a.bmp")}, Err(53)},
    });
}

TEST(InteractionFunctions, MsgBoxHandsTheRequestToTheHostAndReturnsTheAnswer) {
    BuiltinCaller caller;
    std::vector<MessageBoxRequest> shown;
    // The lambda captures shown by reference and answers 7 to every request, so each call that
    // reaches the host returns Integer 7.
    caller.context().State<InteractionHooks>().messageBox = [&](const MessageBoxRequest& r) {
        shown.push_back(r);
        return 7;
    };
    // Only the first three calls reach the hook. A Null prompt fails with 94 and a non-numeric
    // buttons argument fails with 13 before the host is asked, which is why shown holds three
    // requests.
    CheckCalls(caller, {
        {"MsgBox", {S("Sure?"), I(4 + 32 + 256), S("Question")}, I(7)},
        {"MsgBox", {D(1.5)}, I(7)},
        {"MsgBox", {S("x"), Variant::Missing(), S("T")}, I(7)},
        {"MsgBox", {N()}, Err(94)},
        {"MsgBox", {S("x"), S("abc")}, Err(13)},
    });
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].prompt, QStringLiteral("Sure?"));
    // The sum 4 + 32 + 256 = 292 arrives unchanged as a single buttons value.
    EXPECT_EQ(shown[0].buttons, 292);
    EXPECT_EQ(shown[0].title, QStringLiteral("Question"));
    // A Double prompt reaches the host as the text "1.5", and a missing title becomes "VBScript".
    EXPECT_EQ(shown[1].prompt, QStringLiteral("1.5"));
    EXPECT_EQ(shown[1].title, QStringLiteral("VBScript"));
    // Variant::Missing in the buttons position is passed on as 0.
    EXPECT_EQ(shown[2].buttons, 0);
}

TEST(InteractionFunctions, InputBoxReturnsTheTextOrEmptyWhenCancelled) {
    BuiltinCaller caller;
    std::optional<QString> answer = QStringLiteral("Ann");
    InputBoxRequest last;
    // The lambda reads answer at call time, so changing it between calls changes the reply; last
    // keeps only the most recent request.
    caller.context().State<InteractionHooks>().inputBox = [&](const InputBoxRequest& r) {
        last = r;
        return answer;
    };
    EXPECT_TRUE(Matches(caller.Call("InputBox", {S("Name?"), S("Hello"), S("Bob")}), S("Ann")));
    EXPECT_EQ(last.prompt, QStringLiteral("Name?"));
    EXPECT_EQ(last.title, QStringLiteral("Hello"));
    EXPECT_EQ(last.defaultText, QStringLiteral("Bob"));
    // An empty optional (a cancelled box) becomes Empty, while a present but empty QString becomes
    // "". The two cases give different results.
    answer.reset();
    EXPECT_TRUE(Matches(caller.Call("InputBox", {S("Name?")}), E()));
    EXPECT_EQ(last.title, QStringLiteral("VBScript"));
    answer = QString();
    EXPECT_TRUE(Matches(caller.Call("InputBox", {S("Name?")}), S("")));
}

TEST(InteractionFunctions, LoadPictureAsksTheHostsLoader) {
    BuiltinCaller caller;
    QStringList asked;
    // The hook's outcome decides the result: a null Ref becomes error 53, a thrown InvalidPicture
    // becomes error 481, and anything else is returned as an object.
    caller.context().State<InteractionHooks>().loadPicture = [&](const QString& path) -> Ref<Object> {
        asked.append(path);
        if (path == QLatin1String("bad.bmp")) throw ScriptError(ScriptError::InvalidPicture);
        if (path == QLatin1String("missing.bmp")) return {};
        return MakeRef<Picture>();
    };
    EXPECT_EQ(TypeName(caller.Value("LoadPicture", {S("Areas\\door.bmp")})), QStringLiteral("Picture"));
    // With no argument, the hook is still called, with an empty path. That path is neither bad nor
    // missing, so a Picture comes back as an Object; the asked list confirms the "".
    EXPECT_EQ(caller.Value("LoadPicture").Type(), VarType::Object);
    EXPECT_TRUE(Matches(caller.Call("LoadPicture", {S("missing.bmp")}), Err(53)));
    EXPECT_TRUE(Matches(caller.Call("LoadPicture", {S("bad.bmp")}), Err(481)));
    EXPECT_EQ(asked, QStringList({"Areas\\door.bmp", "", "missing.bmp", "bad.bmp"}));
}

} // namespace
} // namespace storyloom::vbs::testing
