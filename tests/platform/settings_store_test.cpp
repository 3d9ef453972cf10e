/*
 * Tests SettingsStore::Current, an INI-backed store addressed by root, section and key. Values
 * must round-trip exactly even when they contain INI syntax or non-ASCII text. Sections and keys
 * are matched without regard to letter case. The backing file lives under XDG_CONFIG_HOME. Each
 * test holds a CleanState for its whole body.
 */
#include "platform/settings_store.h"
#include "support/clean_state.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace storyloom {
namespace {

TEST(SettingsStore, KeepsKeysAndValuesExactly) {
    CleanState state;
    SettingsStore& store = SettingsStore::Current();
    const QString transitionsKey = QString::fromUtf8("Выкл\u037Eпереходы     ");
    // 4 Cyrillic letters, U+037E, 8 Cyrillic letters and 5 trailing spaces make 18, which confirms
    // the key was built as intended before it is stored.
    ASSERT_EQ(transitionsKey.size(), 18);
    // Values contain quotes, CRLF, ';', '%', '=', brackets, padding spaces and the empty string,
    // all of which an INI writer must escape or quote.
    const std::vector<std::pair<QString, QString>> cases{
        {transitionsKey, "True"},
        {"ExecuteVBScriptCode", "MsgBox \"a=b\"\r\n' [comment]; 100%"},
        {"_ spaced ", "  lead and trail  "},
        {"_[x]=y", ""},
        {"DriveLetter", "D"},
    };
    for (const auto& [key, value] : cases) store.Save("Software", QString::fromUtf8("Игра 1"), key, value);
    for (const auto& [key, value] : cases)
        EXPECT_EQ(store.Get("Software", QString::fromUtf8("Игра 1"), key, "absent"), value) << key.toStdString();
}

TEST(SettingsStore, DefaultWhenAbsentSectionsApartCaseIgnored) {
    CleanState state;
    SettingsStore& store = SettingsStore::Current();
    EXPECT_EQ(store.Get("Software", "Demo", "Path", "none"), "none");
    store.Save("Software", "Demo", "Path", "/games/demo/");
    store.Save("Software", "Other", "Path", "/games/other/");
    // Differs from the first save only in letter case, so it overwrites that entry instead of
    // adding one.
    store.Save("Software", "DEMO", "path", "/games/demo2/"); // the registry ignores letter case
    EXPECT_EQ(store.Get("Software", "demo", "PATH", "none"), "/games/demo2/");
    EXPECT_EQ(store.Get("Software", "Other", "Path", "none"), "/games/other/");
    EXPECT_EQ(store.Get("Software", "Demo", "DisableEffects", "False"), "False");
}

TEST(SettingsStore, LivesUnderTheXdgConfigFolder) {
    CleanState state;
    SettingsStore::Current().Save("Software", "Demo", "Path", "/x/");
    const QString file = qEnvironmentVariable("XDG_CONFIG_HOME") + "/storyloom/Software.ini";
    EXPECT_EQ(IniSettingsStore::FileOf("Software"), file);
    EXPECT_TRUE(QFile::exists(file));
}

TEST(SettingsStore, DamagedFileReadsAsDefaults) {
    CleanState state;
    const QString file = IniSettingsStore::FileOf("Software");
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Eleven bytes including 0xFF, a NUL and an unclosed section header; reads must fall back to
    // the default and a later Save must still work.
    damaged.write(QByteArray("\xff\x00[Demo\nPath", 11));
    damaged.close();
    EXPECT_EQ(SettingsStore::Current().Get("Software", "Demo", "Path", "none"), "none");
    SettingsStore::Current().Save("Software", "Demo", "Path", "/y/");
    EXPECT_EQ(SettingsStore::Current().Get("Software", "Demo", "Path", "none"), "/y/");
}

} // namespace
} // namespace storyloom
