/*
 * Tests RecordWriter, which writes items in the reader's format: quoted text, bare numbers, #TRUE#
 * and #FALSE#, nothing for RecordEmpty, commas between items and CR LF after each WriteItems call,
 * with text in the single-byte code page. The target file changes only on Close.
 */
#include "platform/runtime_error.h"
#include "project/record_reader.h"
#include "project/record_writer.h"
#include "support/fixture_project.h"

#include <gtest/gtest.h>

namespace storyloom {
namespace {

TEST(RecordWriter, WritesTheEditorsEncoding) {
    FixtureProject p;
    RecordWriter w = RecordWriter::Create(p.FilePath("Game.sav"));
    w.WriteItems({"Ab", 12, true, RecordEmpty{}, -1.5});
    w.WriteItems({QString::fromUtf8("Я"), false});
    w.Close();
    EXPECT_EQ(p.ReadBytes("Game.sav"), QByteArray("\"Ab\",12,#TRUE#,,-1.5\r\n\"\xdf\",#FALSE#\r\n"));
}

TEST(RecordWriter, WhatIsWrittenReadsBackIdentically) {
    FixtureProject p;
    const QString cyrillic = QString::fromUtf8("Выкл;переходы     ");
    RecordWriter w = RecordWriter::Create(p.FilePath("Game.sav"));
    // Edge values: a comma and leading blanks survive because text is quoted, both minimums fit
    // their types, and 0.1 must be written with enough digits to read back as the same double.
    for (const RecordValue& v : std::vector<RecordValue>{"Frame, with comma", cyrillic, "", qint64(-2147483648LL), -32768,
                                                         0.1, 1e20, true, false, RecordEmpty{}, "  lead"})
        w.WriteItems({v});
    w.Close();

    RecordReader r = RecordReader::Open(p.FilePath("Game.sav"));
    EXPECT_EQ(r.ReadString(), "Frame, with comma");
    EXPECT_EQ(r.ReadString(), cyrillic);
    EXPECT_EQ(r.ReadString(), "");
    // Spelled -2147483647 - 1 because 2147483648 on its own is not an int literal.
    EXPECT_EQ(r.ReadLong(), -2147483647 - 1);
    EXPECT_EQ(r.ReadInteger(), -32768);
    EXPECT_EQ(r.ReadDouble(), 0.1);
    EXPECT_EQ(r.ReadDouble(), 1e20);
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_FALSE(r.ReadBoolean());
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_EQ(r.ReadString(), "  lead");
    EXPECT_TRUE(r.AtEnd());
}

TEST(RecordWriter, DoubleQuoteInATextCannotBreakTheFile) {
    FixtureProject p;
    RecordWriter w = RecordWriter::Create(p.FilePath("Game.sav"));
    // A double quote inside text is written as a single quote, so the following item still reads
    // as 7.
    w.WriteItems({"He said \"hi\", twice"});
    w.WriteItems({7});
    w.Close();
    RecordReader r = RecordReader::Open(p.FilePath("Game.sav"));
    EXPECT_EQ(r.ReadString(), "He said 'hi', twice");
    EXPECT_EQ(r.ReadInteger(), 7);
}

TEST(RecordWriter, ReplacesTheFileOnlyWhenClosed) {
    FixtureProject p;
    p.WriteBytes("Game.sav", "old\r\n");
    {
        // Without Close the existing file keeps its old bytes.
        RecordWriter w = RecordWriter::Create(p.FilePath("GAME.SAV"));
        w.WriteItems({"half-way"});
        // an error here: the writer goes without Close
    }
    EXPECT_EQ(p.ReadBytes("Game.sav"), "old\r\n");
    // Create matches the existing file in any letter case and writes under its existing name, so
    // no second file appears.
    RecordWriter w = RecordWriter::Create(p.FilePath("GAME.SAV")); // the existing file, in any letter case
    w.WriteItems({"new"});
    w.Close();
    EXPECT_EQ(p.ReadBytes("Game.sav"), "\"new\"\r\n");
    EXPECT_FALSE(p.Exists("GAME.SAV"));
}

TEST(RecordWriter, MissingFolderIsPathNotFound) {
    FixtureProject p;
    try {
        RecordWriter::Create(p.FilePath("NoFolder/Game.sav"));
        ADD_FAILURE() << "created a file in a missing folder";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), RuntimeError::PathNotFound);
    }
}

} // namespace
} // namespace storyloom
