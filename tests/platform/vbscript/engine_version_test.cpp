/*
 * Checks that the engine reports the name VBScript and major version five.
 */
#include "platform/vbscript/engine_version.h"

#include <gtest/gtest.h>

TEST(EngineVersion, ReportsVbscriptFive) {
    EXPECT_STREQ(storyloom::vbs::kScriptEngineName, "VBScript");
    EXPECT_EQ(storyloom::vbs::kScriptEngineMajorVersion, 5);
}
