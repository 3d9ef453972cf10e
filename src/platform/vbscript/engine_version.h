#pragma once

namespace storyloom::vbs {

// What ScriptEngine, ScriptEngineMajorVersion, ... report: the language level
// the engine implements.
inline constexpr const char* kScriptEngineName = "VBScript";
inline constexpr int kScriptEngineMajorVersion = 5;
inline constexpr int kScriptEngineMinorVersion = 8;
inline constexpr int kScriptEngineBuildVersion = 16384;

} // namespace storyloom::vbs
