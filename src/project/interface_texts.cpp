/*
 * Keeps the table of 61 interface texts in one function-local static array, filled from two
 * built-in variants or from the project's Texts file. LoadUiTexts is the entry point: it reads the
 * file's first item as a mode and lets ReadTextsFile pick a variant or read custom texts, and a
 * RuntimeError raised while reading is caught and ends in variant 0. UiTexts and SetUiText check
 * every index and throw on anything outside 0 to 60. Entry 0 is never filled by the built-in
 * variants.
 */
#include "project/interface_texts.h"

#include "platform/dialogs.h"
#include "platform/file_lookup.h"
#include "platform/runtime_error.h"
#include "project/procedure_guard.h"
#include "project/project_paths.h"
#include "project/record_reader.h"

#include <array>

namespace storyloom {

namespace {

// One entry of the two built-in variants, stored as UTF-16 literals and turned into QString only
// when a variant is applied.
struct BuiltInText {
    const char16_t* variant0;
    const char16_t* variant1; // nullptr: as variant 0
};

// Entries 1 to 51. Blanks at either end are part of the texts: the games'
// layouts were made with them.
constexpr std::array<BuiltInText, 51> kBuiltInTexts{{
    {u"Start", u"Новая игра    "}, // 1
    {u"  Загр...", u"Загрузка ..."}, // 2
    {u"Уйти", nullptr}, // 3
    {u"Created By:", nullptr}, // 4
    {u"E-mail:", nullptr}, // 5
    {u"Web site:", nullptr}, // 6
    {u"Change display resolution to", nullptr}, // 7
    {u"  Сохр...", u"Сохранить..."}, // 8
    {u"Please select something.", nullptr}, // 9
    {u"Хотите выйти?              ", nullptr}, // 10
    {u"Cancel", nullptr}, // 11
    {u"Уйти", nullptr}, // 12
    {u"Do you want to open the default mail client to send an e-mail to:", nullptr}, // 13
    {u"Do you want to visit", nullptr}, // 14
    {u"(You must be connected to the Internet)", nullptr}, // 15
    {u"", nullptr}, // 16
    {u"Load", u"Загрузить                   "}, // 17
    {u"Выберите файл                                    ", nullptr}, // 18
    {u"ЗАГР", nullptr}, // 19
    {u"", nullptr}, // 20
    {u"Save", u"Save the current game"}, // 21
    {u"Remove Selected", nullptr}, // 22
    {u"Enter the name of the file you want to save", u"Enter the name of the game you want to save"}, // 23
    {u"already exists. Do you want to replace it?", nullptr}, // 24
    {u"SAVE", nullptr}, // 25
    {u"Remove Saved File", u"Remove Saved Game"}, // 26
    {u"Do you really want to remove", nullptr}, // 27
    {u"", nullptr}, // 28
    {u"Error", nullptr}, // 29
    {u"An error has occurred. The program may not work properly. Press 'Esc' and the click 'Exit' to quit.", u"An error has occurred. The game may not work properly. Press 'Esc' and the click 'Exit' to quit."}, // 30
    {u"Error description:", nullptr}, // 31
    {u"Do you want to continue anyway? (not recommended)", nullptr}, // 32
    {u"The following file is missing:", nullptr}, // 33
    {u"This file may have been moved or removed from its original location. The program may not work properly until the missing file is placed back in its original location. Press 'Esc' and the click 'Exit' to quit.", u"This file may have been moved or removed from its original location. The game may not work properly until the missing file is placed back in its original location. Press 'Esc' and the click 'Exit' to quit."}, // 34
    {u"Please do not use any of the following characters:", nullptr}, // 35
    {u"Please insert the CD in the CD-Rom drive and then click 'OK'.", u"Please insert the CD in the CD-ROM drive and then click 'OK'."}, // 36
    {u"CD-Rom drive:", u"CD-ROM Drive:"}, // 37
    {u"The selected device is unavailable. Make sure that the CD-Rom drive letter is right and that the disk is properly inserted, and then try again.", u"The selected device is unavailable. Make sure that the CD-ROM drive letter is right and that the disk is properly inserted, and then try again."}, // 38
    {u"", nullptr}, // 39
    {u"Warning! Your system is set to use large fonts. This program will NOT work properly if you don't change this setting. Do you want to continue anyway? (not recommended)", nullptr}, // 40
    {u"To fix the problem, go to the 'Control Panel' (from the 'Settings' menu of the Start Menu), double-click 'Display', click the 'Settings' tab, click 'Advanced...', select 'Small Fonts' under 'Font size', click 'OK', and then restart your computer.", nullptr}, // 41
    {u"", nullptr}, // 42
    {u"The following folder is missing:", nullptr}, // 43
    {u"Make sure that the disk is properly inserted, and then try again.", nullptr}, // 44
    {u"File Not Found:", nullptr}, // 45
    {u"The file may be missing, or you may have inserted the wrong CD.", nullptr}, // 46
    {u"Please insert the CD#", nullptr}, // 47
    {u"in the CD-Rom drive and click OK to continue...", nullptr}, // 48
    {u"Опции  ", nullptr}, // 49
    {u"Выкл.переходы      ", nullptr}, // 50
    {u"Выкл.эффекты             ", nullptr}, // 51
}};

// Created on first use, so a call made during static initialisation still finds a table; every
// entry starts empty.
std::array<QString, kUiTextCount>& Table() {
    static std::array<QString, kUiTextCount> table;
    return table;
}

// The Texts file's mode, item 1: compared as a number.
enum class TextsMode { Variant0 = 0, Variant1 = 1, Custom = 2, Other };

// The item is trimmed and parsed as a double, so "1.0" or " 2 " count as modes 1 and 2, while
// "1.5", "3" or "abc" give Other.
TextsMode ModeOf(const QString& item) {
    if (item.trimmed().isEmpty()) return TextsMode::Variant0; // an empty item equals 0
    bool isNumber = false;
    const double value = item.trimmed().toDouble(&isNumber);
    if (!isNumber) return TextsMode::Other;
    if (value == 0) return TextsMode::Variant0;
    if (value == 1) return TextsMode::Variant1;
    if (value == 2) return TextsMode::Custom;
    return TextsMode::Other;
}

// Any RuntimeError from the reader or from SetUiText leaves this function and reaches the handler
// in LoadUiTexts, with the entries set so far kept.
void ReadTextsFile(const QString& path) {
    RecordReader reader = RecordReader::Open(path);
    switch (ModeOf(reader.ReadString())) {
    case TextsMode::Variant0: FillUiTexts(0); break;
    case TextsMode::Variant1: FillUiTexts(1); break;
    case TextsMode::Custom: {
        // Custom texts start from variant 0, so entries after the file's count keep their built-in
        // text. The five items after the mode are skipped, then a 16-bit count is read. With a
        // count of 3, entries 1 to 3 are replaced and 4 to 51 stay as in variant 0. A count of 0
        // or less reads nothing. With a count of 62, entries 1 to 60 are set, then index 61 throws
        // and the handler refills 1 to 51.
        FillUiTexts(0);
        reader.SkipItems(5);
        const qint16 count = reader.ReadInteger();
        for (int i = 1; i <= count; ++i) SetUiText(i, reader.ReadString());
        break;
    }
    case TextsMode::Other: break; // the table stays as it is
    }
}

} // namespace

QString UiTexts(int index) {
    // An index out of range throws instead of being clamped, so a caller that asks for entry 61
    // fails loudly.
    if (index < 0 || index >= kUiTextCount) throw RuntimeError(RuntimeError::SubscriptOutOfRange);
    return Table()[index];
}

void SetUiText(int index, const QString& text) {
    if (index < 0 || index >= kUiTextCount) throw RuntimeError(RuntimeError::SubscriptOutOfRange);
    Table()[index] = text;
}

void ResetUiTexts() { Table().fill(QString()); }

// Element i of the built-in array is entry i + 1: element 0 sets entry 1 and element 50 sets entry
// 51. Any nonzero variant takes variant1 where it exists, so FillUiTexts(2) acts like
// FillUiTexts(1).
void FillUiTexts(int variant) {
    for (size_t i = 0; i < kBuiltInTexts.size(); ++i) {
        const BuiltInText& text = kBuiltInTexts[i];
        const char16_t* chosen = variant != 0 && text.variant1 ? text.variant1 : text.variant0;
        Table()[i + 1] = QString::fromUtf16(chosen);
    }
}

void LoadUiTexts() {
    const QString path = ProjectPaths().ConfigPath + QStringLiteral("Texts");
    // A project without a Texts file gets variant 0 and no message.
    if (!FileExists(path)) {
        FillUiTexts(0);
        return;
    }
    RunGuarded([&] { ReadTextsFile(path); },
               [](const RuntimeError&) {
                   // This message cannot rely on the table it failed to load.
                   ShowMessage(MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Error"),
                               QStringLiteral("Unable to load text."));
                   // Only entries 1 to 51 go back to variant 0; entries 52 to 60 keep anything a
                   // partial read left there.
                   FillUiTexts(0);
               });
}

} // namespace storyloom
