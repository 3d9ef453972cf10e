#pragma once

#include "platform/vbscript/builtin_table.h"
#include "platform/vbscript/conversions.h"
#include "platform/vbscript/engine.h"
#include "platform/vbscript/native_object.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace storyloom::vbs::testing {

// A host object for tests: "Echo a, b" records its arguments as text
// joined by blanks; its members are global, so scripts call Echo directly.
class EchoLog : public NativeObject<EchoLog> {
public:
    static const MemberTable& Members() {
        static const MemberTable table = [] {
            MemberTable t(QStringLiteral("EchoLog"));
            t.Method(QStringLiteral("Echo"), 0, kAnyArgumentCount, [](Object& self, Args args) {
                QStringList parts;
                for (int i = 0; i < args.size(); ++i) parts << ToString(args[i]);
                Of(self).lines << parts.join(QLatin1Char(' '));
                return Variant();
            });
            return t;
        }();
        return table;
    }
    QStringList lines;
};

// An engine with the Echo log registered.
struct ScriptRun {
    ScriptRun() {
        log = MakeRef<EchoLog>();
        engine.AddObject(QStringLiteral("Log"), log, true);
    }
    // Runs the code; the echoed lines joined by "|", then "error N" when
    // it failed.
    QString Run(const QString& code) {
        if (!engine.AddCode(code)) log->lines << QStringLiteral("error %1").arg(engine.LastError().number);
        return log->lines.join(QLatin1Char('|'));
    }
    Engine engine;
    Ref<EchoLog> log;
};

struct ScriptCase {
    const char* code;
    const char* expected; // the echoed lines joined by "|", and "error N" on failure
};

inline void CheckScripts(const std::vector<ScriptCase>& cases) {
    for (const ScriptCase& c : cases) {
        ScriptRun run;
        const QString code = QString::fromUtf8(c.code);
        EXPECT_EQ(run.Run(code).toStdString(), std::string(c.expected)) << c.code << "\n"
                                                                        << run.engine.LastError().message.toStdString();
    }
}

} // namespace storyloom::vbs::testing
