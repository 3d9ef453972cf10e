// The engine as the script host uses it: named objects (with members made
// global), Run, Eval, Reset, the time-out, host errors; and Execute,
// ExecuteGlobal, Eval and GetRef from scripts.

#include "script_test_helpers.h"

#include "platform/vbscript/interaction_hooks.h"
#include "platform/vbscript/script_error.h"

#include <QThread>

#include <functional>

namespace storyloom::vbs::testing {
namespace {

// A small host object: a Value property, a GoToFrame method that records
// its argument, an indexed Item (the default member), and Fail, which
// throws like a host object that refuses a call.
class FakeHost : public NativeObject<FakeHost> {
public:
    static const MemberTable& Members() {
        static const MemberTable table = [] {
            MemberTable t(QStringLiteral("FakeHost"));
            t.Property(
                QStringLiteral("Value"), [](Object& self, Args) { return Of(self).value; },
                [](Object& self, Args, const Variant& v) { Of(self).value = v; });
            t.Method(QStringLiteral("GoToFrame"), 1, 1, [](Object& self, Args args) {
                Of(self).frames << ToString(args[0]);
                return Variant();
            });
            t.Property(
                QStringLiteral("Item"), [](Object&, Args args) { return Variant::Long(ToLong(args[0]) * 10); }, {}, 1);
            t.Method(QStringLiteral("Fail"), 0, 0, [](Object&, Args) -> Variant {
                throw ScriptError(ScriptError::PermissionDenied);
            });
            t.Method(QStringLiteral("Twice"), 1, 1, [](Object&, Args args) {
                args[0] = Variant::Long(ToLong(args[0]) * 2);
                return Variant();
            });
            t.Default(QStringLiteral("Item"));
            return t;
        }();
        return table;
    }
    Variant value = Variant::Long(0);
    QStringList frames;
};

TEST(EngineInterface, NamedObjectsWithGlobalMembers) {
    ScriptRun run;
    auto host = MakeRef<FakeHost>();
    ASSERT_TRUE(run.engine.AddObject(QStringLiteral("Game"), host, true));
    EXPECT_EQ(run.Run(QStringLiteral("Value = 5\nGoToFrame \"Hall\"\nEcho Value + 1, Game.Value, Game(3), Item(4)\n"
                                     "x = 1 : Twice x : Echo x\n")),
              QStringLiteral("6 5 30 40|2"));
    EXPECT_EQ(ToLong(host->value), 5);
    EXPECT_EQ(host->frames, QStringList{QStringLiteral("Hall")});
    // A script's own names hide the members.
    EXPECT_EQ(run.Run(QStringLiteral("Dim Value : Value = 9 : Echo Value, Game.Value")),
              QStringLiteral("6 5 30 40|2|9 5"));
    // The same name twice is refused, and so is a name no script could write.
    EXPECT_FALSE(run.engine.AddObject(QStringLiteral("game"), host, false));
    EXPECT_FALSE(run.engine.AddObject(QStringLiteral("two words"), host, false));
    // Names in any alphabet are fine.
    ASSERT_TRUE(run.engine.AddObject(QString::fromUtf8("Счётчик_1"), MakeRef<FakeHost>(), false));
    EXPECT_EQ(run.Run(QString::fromUtf8("Счётчик_1.Value = 4 : Echo счётчик_1.Value")),
              QStringLiteral("6 5 30 40|2|9 5|4"));
}

TEST(EngineInterface, GlobalMembersAreFoundInRegistrationOrder) {
    ScriptRun run;
    auto first = MakeRef<FakeHost>();
    auto second = MakeRef<FakeHost>();
    first->value = Variant(QStringLiteral("first"));
    second->value = Variant(QStringLiteral("second"));
    ASSERT_TRUE(run.engine.AddObject(QStringLiteral("One"), first, true));
    ASSERT_TRUE(run.engine.AddObject(QStringLiteral("Two"), second, true));
    ASSERT_TRUE(run.engine.AddObject(QStringLiteral("Three"), MakeRef<FakeHost>(), false));
    // Built-in functions come before members made global; objects without
    // the option lend none of their members.
    EXPECT_EQ(run.Run(QStringLiteral("Echo Value, Two.Value, Len(\"ab\")\nValue = \"changed\"\nEcho One.Value")),
              QStringLiteral("first second 2|changed"));
}

TEST(EngineInterface, HostErrorsReachScriptsAsVBScriptErrors) {
    ScriptRun run;
    ASSERT_TRUE(run.engine.AddObject(QStringLiteral("Game"), MakeRef<FakeHost>(), false));
    EXPECT_EQ(run.Run(QStringLiteral("On Error Resume Next\nGame.Fail\nEcho Err.Number, Err.Description\n"
                                     "Game.NoSuch\nEcho Err.Number")),
              QStringLiteral("70 Permission denied|438"));
    EXPECT_FALSE(run.engine.AddCode(QStringLiteral("Game.Fail")));
    EXPECT_EQ(run.engine.LastError().number, 70);
}

TEST(EngineInterface, RunEvalAndReset) {
    Engine engine;
    ASSERT_TRUE(engine.AddCode(QStringLiteral("Dim counter\nFunction Add(a, b)\n Add = a + b\nEnd Function\n"
                                              "Sub Bump(ByRef n)\n n = n + 1 : counter = counter + 1\nEnd Sub")));
    Variant result;
    ASSERT_TRUE(engine.Run(QStringLiteral("add"), {Variant::Long(2), Variant::Long(3)}, &result));
    EXPECT_EQ(ToLong(result), 5);
    ASSERT_TRUE(engine.Run(QStringLiteral("Bump"), {Variant::Long(1)}));
    ASSERT_TRUE(engine.Eval(QStringLiteral("counter * 10 + Add(1, 1)"), &result));
    EXPECT_EQ(ToLong(result), 12);
    EXPECT_FALSE(engine.Run(QStringLiteral("Add"), {Variant::Long(1)}));
    EXPECT_EQ(engine.LastError().number, 450);
    EXPECT_FALSE(engine.Run(QStringLiteral("Missing")));
    EXPECT_EQ(engine.LastError().number, 35);

    engine.Reset();
    EXPECT_FALSE(engine.Run(QStringLiteral("Add"), {Variant::Long(1), Variant::Long(2)}));
    ASSERT_TRUE(engine.Eval(QStringLiteral("IsEmpty(counter)"), &result));
    EXPECT_TRUE(result.AsBoolean());
}

TEST(EngineInterface, ResetKeepsPerEngineStateAndDropsObjects) {
    struct Marker {
        int value = 0;
    };
    ScriptRun run;
    run.engine.context().State<Marker>().value = 7;
    run.engine.Reset();
    EXPECT_EQ(run.engine.context().State<Marker>().value, 7);
    EXPECT_FALSE(run.engine.AddCode(QStringLiteral("Echo 1"))); // the log is gone too
    EXPECT_EQ(run.engine.LastError().number, 35);
}

TEST(EngineInterface, TimeoutStopsTightLoopsAndRecursion) {
    for (const char* code : {"Do : Loop", "While True : Wend", "For i = 1 To 2 Step 0 : Next",
                             "Sub R : On Error Resume Next : R : R : End Sub\nR",
                             "On Error Resume Next\nDo\n x = 1 / 0\nLoop"}) {
        Engine engine;
        engine.SetTimeout(200);
        EXPECT_FALSE(engine.AddCode(QString::fromLatin1(code))) << code;
        EXPECT_EQ(engine.LastError().number, ScriptError::ScriptTimedOut) << code;
        EXPECT_EQ(engine.LastError().message, QStringLiteral("Script execution timed out"));
        // The engine is usable again afterwards.
        Variant v;
        EXPECT_TRUE(engine.Eval(QStringLiteral("1 + 1"), &v));
    }
}

// Calls back into the engine from inside a script, as a host object whose
// method opens a frame (and so runs more script) would.
class Reentrant : public NativeObject<Reentrant> {
public:
    static const MemberTable& Members() {
        static const MemberTable table = [] {
            MemberTable t(QStringLiteral("Reentrant"));
            t.Method(QStringLiteral("Back"), 0, 0, [](Object& self, Args) {
                Of(self).callback();
                return Variant();
            });
            return t;
        }();
        return table;
    }
    std::function<void()> callback;
};

TEST(EngineInterface, TimeTheUserTakesToAnswerABoxIsNotScriptTime) {
    Engine engine;
    engine.SetTimeout(100);
    engine.context().State<InteractionHooks>().messageBox = [](const MessageBoxRequest&) {
        QThread::msleep(250); // the user reads the box
        return 1;
    };
    EXPECT_TRUE(engine.AddCode(QStringLiteral("r = MsgBox(\"hello\") : r = MsgBox(\"again\")\nFor i = 1 To 20000 : Next")))
        << engine.LastError().message.toStdString();
    EXPECT_FALSE(engine.AddCode(QStringLiteral("MsgBox \"then\" : Do : Loop")));
    EXPECT_EQ(engine.LastError().number, ScriptError::ScriptTimedOut);
}

TEST(EngineInterface, HostMayCallBackIntoARunningScript) {
    ScriptRun run;
    auto back = MakeRef<Reentrant>();
    back->callback = [&] { EXPECT_TRUE(run.engine.Run(QStringLiteral("Inner"))); };
    ASSERT_TRUE(run.engine.AddObject(QStringLiteral("Host"), back, false));
    EXPECT_EQ(run.Run(QStringLiteral("Sub Inner : Echo \"inner\", n : n = n + 1 : End Sub\n"
                                     "n = 1 : Host.Back : Host.Back : Echo \"outer\", n")),
              QStringLiteral("inner 1|inner 2|outer 3"));

    // A reset while a script runs: the running code keeps its globals until
    // it returns; the next run sees a fresh engine.
    ScriptRun second;
    auto resetter = MakeRef<Reentrant>();
    resetter->callback = [&] { second.engine.Reset(); };
    ASSERT_TRUE(second.engine.AddObject(QStringLiteral("Host"), resetter, false));
    EXPECT_EQ(second.Run(QStringLiteral("x = 5 : Host.Back : Echo x")), QStringLiteral("5"));
    Variant v;
    ASSERT_TRUE(second.engine.Eval(QStringLiteral("IsEmpty(x)"), &v));
    EXPECT_TRUE(v.AsBoolean());
}

TEST(EngineInterface, ObjectsOutliveAReset) {
    ScriptRun run;
    EXPECT_EQ(run.Run(QStringLiteral("Class Keep\n Public V\n Function Twice : Twice = V * 2 : End Function\n"
                                     " Sub Class_Terminate : Echo \"bye\" : End Sub\nEnd Class\n"
                                     "Set kept = New Keep : kept.V = 21 : Set other = New Keep")),
              QStringLiteral(""));
    Variant kept;
    ASSERT_TRUE(run.engine.Eval(QStringLiteral("kept"), &kept));
    run.engine.Reset(); // "other" goes: its terminator runs
    EXPECT_EQ(run.log->lines.join(QLatin1Char('|')), QStringLiteral("bye"));
    EXPECT_EQ(ToLong(kept.AsObject()->Get(QStringLiteral("Twice"))), 42);
    // The last reference: the terminator runs, but the named objects it
    // used went with the reset.
    kept = Variant();
    EXPECT_EQ(run.log->lines.join(QLatin1Char('|')), QStringLiteral("bye"));
}

TEST(ScriptCode, ExecuteEvalAndGetRef) {
    CheckScripts({
        {"x = 2 : Echo Eval(\"x * 3\"), Eval(\"x = 2\")", "6 True"},
        {"Execute \"y = 5\" : Echo y", "5"},
        {"Sub S\n Dim loc : loc = 1\n Execute \"loc = loc + 10\"\n Echo loc, Eval(\"loc * 2\")\nEnd Sub\nS", "11 22"},
        {"ExecuteGlobal \"Function G(n) : G = n + 100 : End Function\" : Echo G(1)", "101"},
        {"Sub S : ExecuteGlobal \"Dim shared : shared = 3\" : End Sub\nS : Echo shared", "3"},
        {"Function Hello(n) : Hello = \"hi \" & n : End Function\nSet f = GetRef(\"Hello\") : Echo f(2)", "hi 2"},
        {"Set f = GetRef(\"Nope\")", "error 5"},
        {"Execute \"x = \"", "error 1023"},
        {"Echo Eval(\"1 +\")", "error 1023"},
    });
}

} // namespace
} // namespace storyloom::vbs::testing
