#pragma once

#include <QString>

namespace storyloom {

// The table of user-interface texts, entries 0 to 60: captions, questions
// and error phrases, in the project's language. Entries 1 to 51 come from one
// of two built-in variants; a project's Texts file may replace them and set
// entries 52 to 60.
constexpr int kUiTextCount = 61;

// Entry `index`; RuntimeError "Subscript out of range" outside 0 to 60.
QString UiTexts(int index);
void SetUiText(int index, const QString& text);
// Every entry empty, as before start-up.
void ResetUiTexts();

// Sets entries 1 to 51 from variant 0, or from variant 1 for any other
// number; entries 0 and 52 to 60 are not touched.
void FillUiTexts(int variant);

// Applies ConfigPath + "Texts": mode 0 or 1 chooses a built-in variant; mode
// 2 takes variant 0 and replaces entries 1 to N with the file's texts; any
// other mode leaves the table as it is. No file: variant 0. A file that
// cannot be read shows "Unable to load text." and falls back to variant 0
// (entries 52 to 60 keep what was read).
void LoadUiTexts();

} // namespace storyloom
