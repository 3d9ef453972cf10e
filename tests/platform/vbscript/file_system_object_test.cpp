/*
 * Tests the script-visible file-system object against real files in a temporary game folder. The
 * fixture puts a code page and the confined folder into a BuiltinCaller's context and only then
 * creates the object through CreateObject, because the object keeps the folder it was made with.
 * Tests call members through UseMember or the Use and Value wrappers and compare each Outcome with
 * Matches. They then look at the disk directly through Native, Read and Write. Paths go in Windows
 * style with any letter case and come back in the form ConfinedPaths::ForScript gives, which Shown
 * reproduces.
 */
#include "platform/vbscript/ansi_code_page.h"
#include "platform/vbscript/confined_paths.h"
#include "builtin_test_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace storyloom::vbs::testing {
namespace {

// Wraps a QString built at run time, such as a path under the temporary folder, as a Variant
// argument.
Variant Q(const QString& text) { return Variant(text); }

// A game folder of its own for every test, the file-system object confined
// to it, and the ANSI code page of a Russian system.
class FileSystemTest : public ::testing::Test {
protected:
    FileSystemTest() {
        // The code page decides which bytes non-Unicode text streams write and read back; the
        // round-trip test depends on it.
        caller.context().State<AnsiCodePage>().name = "windows-1251";
        SetFileSystemFolder(caller.context(), game.path());
        // Runs after the folder is set; an object created before SetFileSystemFolder would not see
        // this folder.
        fso = NewFileSystemObject();
    }
    // Goes through the script-visible CreateObject, so each call gives a fresh object bound to
    // whatever folder the context holds at that moment.
    Variant NewFileSystemObject() { return caller.Value("CreateObject", {S("Scripting.FileSystemObject")}); }

    // canonicalFilePath resolves any symbolic links in the temporary folder's own path. Native("")
    // ends in "/", which is why the empty-path case chops one character off Shown("").
    QString Native(const QString& relative) const { return QFileInfo(game.path()).canonicalFilePath() + "/" + relative; }
    // How the object shows a path inside the game folder.
    QString Shown(const QString& relative) const { return ConfinedPaths::ForScript(Native(relative)); }
    void Write(const QString& relative, const QByteArray& bytes) {
        // Creates any missing parent folders first, so a nested path like "Saves/Slot1.TXT" can be
        // written into a fresh folder.
        QDir().mkpath(QFileInfo(Native(relative)).path());
        QFile file(Native(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Read(const QString& relative) const {
        QFile file(Native(relative));
        // Returns the marker "<missing>" rather than an empty array, so a missing file and an
        // empty one give different results.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Use keeps the whole Outcome, errors included, for Matches; Value takes just the resulting
    // Variant so it can be passed on to further members.
    Outcome Use(const char* member, std::vector<Variant> args = {}) { return UseMember(fso, member, std::move(args)); }
    Variant Value(const char* member, std::vector<Variant> args = {}) {
        return MemberValue(fso, member, std::move(args));
    }

    // Members are destroyed in reverse order, so fso is released before the temporary folder is
    // removed and before the caller whose context made it.
    BuiltinCaller caller;
    QTemporaryDir game;
    Variant fso;
};

// One row of a member table: the member name, its arguments, and the value or error expected back.
struct MemberCase {
    const char* member;
    std::vector<Variant> args;
    Outcome expected;
};

void CheckMembers(const Variant& object, const std::vector<MemberCase>& cases) {
    for (const MemberCase& c : cases) {
        std::string arguments;
        // Joins the described arguments with ", " so a failing row reports itself as member(arg1,
        // arg2).
        for (const Variant& a : c.args) arguments += (arguments.empty() ? "" : ", ") + Describe(a);
        EXPECT_TRUE(Matches(UseMember(object, c.member, c.args), c.expected)) << c.member << "(" << arguments << ")";
    }
}

TEST_F(FileSystemTest, PathNamesAreTakenApartAsText) {
    // No file needs to exist for these. GetFileName drops a trailing separator ("a/b/" gives "b")
    // and gives "" for a bare drive or root. GetBaseName and GetExtensionName split at the last
    // dot of the final part only, so "dir.d\README" has no extension. BuildPath leaves a single
    // backslash between the parts, adds none after a bare drive ("C:" and "a.txt" give "C:a.txt")
    // and none after an empty folder.
    CheckMembers(fso, {
                          {"GetFileName", {S("C:\\Games\\Save.1.txt")}, S("Save.1.txt")},
                          {"GetFileName", {S("a/b/")}, S("b")},
                          {"GetFileName", {S("C:\\")}, S("")},
                          {"GetFileName", {S("C:")}, S("")},
                          {"GetFileName", {S("name")}, S("name")},
                          {"GetBaseName", {S("dir\\Save.1.txt")}, S("Save.1")},
                          {"GetBaseName", {S("dir\\README")}, S("README")},
                          {"GetBaseName", {S(".txt")}, S("")},
                          {"GetExtensionName", {S("dir\\Save.1.TXT")}, S("TXT")},
                          {"GetExtensionName", {S("dir.d\\README")}, S("")},
                          {"GetParentFolderName", {S("C:\\Games\\Save.txt")}, S("C:\\Games")},
                          {"GetParentFolderName", {S("C:\\Games")}, S("C:\\")},
                          {"GetParentFolderName", {S("\\Games")}, S("\\")},
                          {"GetParentFolderName", {S("Saves\\Slot\\")}, S("Saves")},
                          {"GetParentFolderName", {S("Save.txt")}, S("")},
                          {"BuildPath", {S("Saves"), S("a.txt")}, S("Saves\\a.txt")},
                          {"BuildPath", {S("Saves\\"), S("\\a.txt")}, S("Saves\\a.txt")},
                          {"BuildPath", {S("Saves"), S("\\a.txt")}, S("Saves\\a.txt")},
                          {"BuildPath", {S("C:"), S("a.txt")}, S("C:a.txt")},
                          {"BuildPath", {S(""), S("a.txt")}, S("a.txt")},
                          {"GetFileName", {N()}, Err(94)},
                      });
}

// Scripts come with the game; they may not reach anything outside its
// folder, however the path is written.
TEST_F(FileSystemTest, PathsOutsideTheGameFolderArePermissionDenied) {
    // Gives the copy and move checks a real source, so their refusals can come only from the
    // destination.
    Write("inside.txt", "x");
    // A native absolute path, with forward slashes, that points one level above the game folder.
    const QString outsider = QFileInfo(game.path()).canonicalFilePath() + "/../outside.txt";
    // Each string leaves the folder a different way: a relative '..', a '..' that first goes down,
    // a drive-absolute path, a drive-relative one, a network share, a Unix absolute path and the
    // native path built above.
    const std::vector<QString> outside{"..\\outside.txt", "Sub\\..\\..\\outside.txt", "C:\\Windows\\win.ini",
                                       "c:x.txt", "\\\\server\\share\\x.txt", "/etc/passwd", outsider};
    for (const QString& path : outside) {
        SCOPED_TRACE(path.toStdString());
        // Queries such as FileExists and GetAbsolutePathName are refused with 70 too, so a script
        // cannot even learn whether something outside exists.
        for (const char* member : {"FileExists", "FolderExists", "GetFile", "GetFolder", "CreateFolder", "DeleteFile",
                                   "DeleteFolder", "OpenTextFile", "CreateTextFile", "GetAbsolutePathName"})
            EXPECT_TRUE(Matches(Use(member, {Q(path)}), Err(70))) << member;
        // Both directions are checked: an inside source with an outside destination, and, on the
        // third line, an outside source copied in.
        EXPECT_TRUE(Matches(Use("CopyFile", {S("inside.txt"), Q(path)}), Err(70)));
        EXPECT_TRUE(Matches(Use("MoveFile", {S("inside.txt"), Q(path)}), Err(70)));
        EXPECT_TRUE(Matches(Use("CopyFile", {Q(path), S("copy.txt")}), Err(70)));
    }
    // Looks at the disk itself to confirm that none of the refused calls left a file outside the
    // folder.
    EXPECT_FALSE(QFileInfo::exists(Native("../outside.txt")));
    EXPECT_EQ(Read("inside.txt"), "x") << "nothing was moved out";
    // No folder named Sub exists here, yet the path is accepted because it ends inside the folder.
    EXPECT_TRUE(Matches(Use("FileExists", {S("Sub\\..\\inside.txt")}), B(true))) << "'..' that stays inside is fine";
    EXPECT_TRUE(Matches(Use("FileExists", {Q(Native("inside.txt"))}), B(true))) << "absolute paths inside are fine";
    // '.' names the game folder itself, and deleting it is refused; the next line confirms it is
    // still on disk.
    EXPECT_TRUE(Matches(Use("DeleteFolder", {S(".")}), Err(70))) << "the game folder itself stays";
    EXPECT_TRUE(QFileInfo(game.path()).isDir());
}

TEST_F(FileSystemTest, SymbolicLinksDoNotLeadOut) {
    QTemporaryDir elsewhere;
    // The links sit inside the game folder and point to a second temporary folder and to a file in
    // it.
    QFile::link(elsewhere.path(), Native("door"));
    QFile::link(elsewhere.path() + "/secret.txt", Native("secret.txt"));
    // Opening a QFile for writing creates the target empty, so the file link is not dangling when
    // the script opens it.
    QFile(elsewhere.path() + "/secret.txt").open(QIODevice::WriteOnly);
    // The four paths pass through the folder link, use the link itself, spell it in another case,
    // and use the file link; each is refused.
    for (const char* path : {"door\\secret.txt", "door", "DOOR\\new.txt", "secret.txt"})
        EXPECT_TRUE(Matches(Use("OpenTextFile", {S(path)}), Err(70))) << path;
    EXPECT_TRUE(Matches(Use("CreateTextFile", {S("door\\new.txt")}), Err(70)));
    // The refused create leaves nothing behind in the other folder.
    EXPECT_FALSE(QFileInfo::exists(elsewhere.path() + "/new.txt"));
}

// Windows paths with any letter case and backslashes find the files as
// they are on this disk; relative paths start at the game folder.
TEST_F(FileSystemTest, PathsResolveIgnoringCaseFromTheGameFolder) {
    // Stored in mixed case, so every lookup below has to match it without regard to case.
    Write("Saves/Slot1.TXT", "saved");
    // A file path is no folder and a folder path is no file; an empty path is neither.
    // GetAbsolutePathName removes "x\.." from the text, even though x does not exist, and shows
    // the result in the object's form. The empty path gives the game folder itself.
    CheckMembers(fso, {
                          {"FileExists", {S("saves\\slot1.txt")}, B(true)},
                          {"FileExists", {S("SAVES/SLOT1.TXT")}, B(true)},
                          {"FileExists", {S("saves")}, B(false)},
                          {"FileExists", {S("")}, B(false)},
                          {"FolderExists", {S("sAvEs")}, B(true)},
                          {"FolderExists", {S("saves\\slot1.txt")}, B(false)},
                          {"FolderExists", {S("")}, B(false)},
                          {"GetAbsolutePathName", {S("saves\\x\\..\\new.txt")}, Q(Shown("saves/new.txt"))},
                          {"GetAbsolutePathName", {S("")}, Q(Shown("").chopped(1))},
                      });
    // Looked up in other letters, the file object reports the name as it is stored on disk.
    const Variant file = Value("GetFile", {S("SAVES\\slot1.txt")});
    EXPECT_TRUE(Matches(UseMember(file, "Path"), Q(Shown("Saves/Slot1.TXT"))));
    // An empty member name asks for the default member.
    EXPECT_TRUE(Matches(UseMember(file, ""), Q(Shown("Saves/Slot1.TXT")))) << "Path is the default";
    EXPECT_TRUE(Matches(UseMember(file, "Name"), S("Slot1.TXT")));
    // A path the object handed out works again.
    EXPECT_TRUE(Matches(Use("FileExists", {MemberValue(file, "Path")}), B(true)));
    // Writing through another letter case replaces the file rather than
    // making a second one.
    const Variant stream = Value("CreateTextFile", {S("saves\\SLOT1.txt")});
    UseMember(stream, "Write", {S("new")});
    UseMember(stream, "Close");
    EXPECT_EQ(Read("Saves/Slot1.TXT"), "new");
    // Exactly one file remains in Saves, with its stored name and only the new text.
    EXPECT_EQ(QDir(Native("Saves")).entryList(QDir::Files).size(), 1);
}

// Without SetFileSystemFolder, the object takes the current directory at the moment it is made as
// its root and keeps it after the directory changes back.
TEST_F(FileSystemTest, WithoutAFolderTheCurrentDirectoryIsTheRoot) {
    BuiltinCaller other;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(game.path()));
    const Variant unset = other.Value("CreateObject", {S("Scripting.FileSystemObject")});
    QDir::setCurrent(previous);
    Write("here.txt", "x");
    // HERE.txt finds here.txt whatever its case, and '..' above that root is refused.
    EXPECT_TRUE(Matches(UseMember(unset, "FileExists", {S("HERE.txt")}), B(true)));
    EXPECT_TRUE(Matches(UseMember(unset, "FileExists", {S("..\\here.txt")}), Err(70)));
}

TEST_F(FileSystemTest, TextFilesRoundTripInTheCodePageOrInUnicode) {
    const QString russian = QString::fromUtf8("Привет");
    // Created without the Unicode flag, so the text is written in the context's code page with CR
    // LF line ends.
    Variant stream = Value("CreateTextFile", {S("ansi.txt")});
    UseMember(stream, "WriteLine", {Q(russian)});
    UseMember(stream, "Write", {S("a")});
    // The three line ends after "a" are the two blank lines plus the one from WriteLine called
    // without text.
    UseMember(stream, "WriteBlankLines", {I(2)});
    UseMember(stream, "WriteLine");
    UseMember(stream, "Close");
    EXPECT_EQ(Read("ansi.txt"), QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2\r\na\r\n\r\n\r\n"));

    // Overwrite and Unicode both set; the file starts with the byte-order mark checked below.
    stream = Value("CreateTextFile", {S("wide.txt"), B(true), B(true)});
    UseMember(stream, "Write", {Q(russian)});
    UseMember(stream, "Close");
    EXPECT_EQ(Read("wide.txt").left(4), QByteArray("\xff\xfe\x1f\x04", 4)) << "byte-order mark, then UTF-16LE";

    // Format -1 reads the file back as UTF-16; the plain open below, with no format, reads through
    // the code page instead.
    stream = Value("OpenTextFile", {S("wide.txt"), I(1), B(false), I(-1)});
    EXPECT_TRUE(Matches(UseMember(stream, "ReadAll"), Q(russian)));
    stream = Value("OpenTextFile", {S("ansi.txt")});
    EXPECT_TRUE(Matches(UseMember(stream, "ReadLine"), Q(russian)));
    // Lines count from one, and the first ReadLine consumed its line end, so Line is 2.
    EXPECT_TRUE(Matches(UseMember(stream, "Line"), L(2)));

    // Appending keeps what is there; writing starts the file again.
    stream = Value("OpenTextFile", {S("ansi.txt"), I(8)});
    UseMember(stream, "Write", {S("+")});
    UseMember(stream, "Close");
    EXPECT_TRUE(Read("ansi.txt").endsWith("\r\n+"));
    stream = Value("OpenTextFile", {S("ansi.txt"), I(2)});
    UseMember(stream, "Write", {S("only")});
    UseMember(stream, "Close");
    EXPECT_EQ(Read("ansi.txt"), "only");
}

TEST_F(FileSystemTest, ReadingTakesEveryKindOfLineEnd) {
    // CR LF, LF and a lone CR are mixed, and the last line has no end at all.
    Write("lines.txt", "one\r\ntwo\nthree\rfour");
    const Variant stream = Value("OpenTextFile", {S("lines.txt")});
    QStringList lines;
    while (!MemberValue(stream, "AtEndOfStream").AsBoolean()) lines << ToString(MemberValue(stream, "ReadLine"));
    EXPECT_EQ(lines, QStringList({"one", "two", "three", "four"}));
    // Every kind of read past the end fails the same way, ReadAll included.
    EXPECT_TRUE(Matches(UseMember(stream, "ReadLine"), Err(62)));
    EXPECT_TRUE(Matches(UseMember(stream, "Read", {I(1)}), Err(62)));
    EXPECT_TRUE(Matches(UseMember(stream, "ReadAll"), Err(62)));

    // A second stream, to read by characters. Column counts from 1, so after two characters it is
    // 3.
    const Variant chars = Value("OpenTextFile", {S("lines.txt")});
    EXPECT_TRUE(Matches(UseMember(chars, "Read", {I(2)}), S("on")));
    EXPECT_TRUE(Matches(UseMember(chars, "Column"), L(3)));
    EXPECT_TRUE(Matches(UseMember(chars, "Read", {I(4)}), S("e\r\nt"))) << "CR LF is two characters";
    EXPECT_TRUE(Matches(UseMember(chars, "AtEndOfLine"), B(false)));
    // The refused negative count leaves the position where it was: the next read starts at "wo".
    EXPECT_TRUE(Matches(UseMember(chars, "Read", {I(-1)}), Err(5)));
    EXPECT_TRUE(Matches(UseMember(chars, "Read", {I(100)}), S("wo\nthree\rfour"))) << "a short read at the end";

    // An empty file is at its end from the start, so even ReadAll fails rather than returning "".
    Write("empty.txt", "");
    EXPECT_TRUE(Matches(UseMember(Value("OpenTextFile", {S("empty.txt")}), "ReadAll"), Err(62)));
}

TEST_F(FileSystemTest, TextFileErrors) {
    Write("there.txt", "x");
    QDir().mkpath(Native("Folder"));
    // A missing file gives 53 unless create is true. With create but a missing parent folder, it
    // gives 76 instead. A folder path is refused with 70. An unknown mode (3) or format (2), or an
    // empty path, gives 5. CreateTextFile with overwrite false on an existing file gives 58.
    CheckMembers(fso, {
                          {"OpenTextFile", {S("missing.txt")}, Err(53)},
                          {"OpenTextFile", {S("missing.txt"), I(2)}, Err(53)},
                          {"OpenTextFile", {S("missing.txt"), I(8), B(false)}, Err(53)},
                          {"OpenTextFile", {S("NoFolder\\missing.txt"), I(2), B(true)}, Err(76)},
                          {"OpenTextFile", {S("Folder")}, Err(70)},
                          {"OpenTextFile", {S("there.txt"), I(3)}, Err(5)},
                          {"OpenTextFile", {S("there.txt"), I(1), B(false), I(2)}, Err(5)},
                          {"OpenTextFile", {S("")}, Err(5)},
                          {"CreateTextFile", {S("there.txt"), B(false)}, Err(58)},
                          {"CreateTextFile", {S("NoFolder\\new.txt")}, Err(76)},
                      });
    EXPECT_EQ(Read("there.txt"), "x") << "a refused create keeps the file";

    // Mode 2 with create true makes the file at once, before anything is written. A stream opened
    // for writing refuses ReadLine and AtEndOfStream with 54.
    const Variant created = Value("OpenTextFile", {S("made.txt"), I(2), B(true)});
    EXPECT_TRUE(QFileInfo::exists(Native("made.txt")));
    EXPECT_TRUE(Matches(UseMember(created, "ReadLine"), Err(54)));
    EXPECT_TRUE(Matches(UseMember(created, "AtEndOfStream"), Err(54)));
    // A character the code page lacks is refused, not written as '?'.
    EXPECT_TRUE(Matches(UseMember(created, "Write", {Q(QString::fromUtf8("a€文"))}), Err(5)));
    // Neither refused write leaves anything in the file, as the final content "ok" shows.
    EXPECT_TRUE(Matches(UseMember(created, "WriteBlankLines", {I(-1)}), Err(5)));
    UseMember(created, "Write", {S("ok")});
    EXPECT_EQ(UseMember(created, "Close").error, 0);
    EXPECT_EQ(UseMember(created, "Close").error, 0) << "closing twice is harmless";
    // After Close, a further Close is accepted, but a write fails with 52.
    EXPECT_TRUE(Matches(UseMember(created, "Write", {S("late")}), Err(52)));
    EXPECT_EQ(Read("made.txt"), "ok");

    // The reverse case: a stream opened for reading refuses writes and leaves the file as it was.
    const Variant reading = Value("OpenTextFile", {S("there.txt")});
    EXPECT_TRUE(Matches(UseMember(reading, "Write", {S("y")}), Err(54)));
    EXPECT_EQ(Read("there.txt"), "x");
}

TEST_F(FileSystemTest, FilesAndTheirProperties) {
    Write("Data/b.txt", "12345");
    Write("Data/A.txt", "1");
    Write("Data/c.dat", "");
    QDir().mkpath(Native("Data/Sub2"));
    QDir().mkpath(Native("Data/sub1"));

    // Size is the byte count of "12345".
    const Variant file = Value("GetFile", {S("data\\B.TXT")});
    EXPECT_TRUE(Matches(UseMember(file, "Size"), L(5)));
    // The expected parts come from the disk's modification time in local time. They are compared
    // one by one through the script's date functions, each called by name on the returned Date.
    const QDateTime modified = QFileInfo(Native("Data/b.txt")).lastModified();
    const Variant date = MemberValue(file, "DateLastModified");
    EXPECT_EQ(date.Type(), VarType::Date);
    const std::vector<std::pair<const char*, int>> parts{
        {"Year", modified.date().year()},   {"Month", modified.date().month()},   {"Day", modified.date().day()},
        {"Hour", modified.time().hour()},   {"Minute", modified.time().minute()}, {"Second", modified.time().second()}};
    for (const auto& [function, expected] : parts) EXPECT_EQ(ToLong(caller.Value(function, {date})), expected) << function;
    EXPECT_TRUE(Matches(UseMember(MemberValue(file, "ParentFolder"), "Name"), S("Data")));

    const Variant folder = Value("GetFolder", {S("DATA")});
    EXPECT_TRUE(Matches(UseMember(folder, "Name"), S("Data")));
    EXPECT_TRUE(Matches(UseMember(folder, "Path"), Q(Shown("Data"))));
    // Files holds only files (three, not the two sub-folders) and enumerates them by name without
    // regard to case, so "A.txt" comes before "b.txt".
    const Variant files = MemberValue(folder, "Files");
    EXPECT_TRUE(Matches(UseMember(files, "Count"), L(3)));
    QStringList names;
    for (const Variant& f : EnumerateAll(files)) names << ToString(MemberValue(f, "Name"));
    EXPECT_EQ(names, QStringList({"A.txt", "b.txt", "c.dat"})) << "name order, ignoring case";
    // Item finds a file by name in any case. An unknown name gives 53 here, but 76 in SubFolders.
    EXPECT_TRUE(Matches(UseMember(MemberValue(files, "Item", {S("C.DAT")}), "Size"), L(0)));
    EXPECT_TRUE(Matches(UseMember(files, "Item", {S("none.txt")}), Err(53)));
    const Variant subFolders = MemberValue(folder, "SubFolders");
    names.clear();
    for (const Variant& f : EnumerateAll(subFolders)) names << ToString(MemberValue(f, "Name"));
    EXPECT_EQ(names, QStringList({"sub1", "Sub2"}));
    EXPECT_TRUE(Matches(UseMember(subFolders, "Item", {S("none")}), Err(76)));
    EXPECT_TRUE(Matches(UseMember(subFolders, "Count"), L(2)));
    // Size adds up the files: 5 + 1 + 0 = 6; the empty sub-folders add nothing.
    EXPECT_TRUE(Matches(UseMember(folder, "Size"), L(6)));

    // '.' is the game folder, and it counts as the root: ParentFolder is Nothing and IsRootFolder
    // is true.
    const Variant root = Value("GetFolder", {S(".")});
    EXPECT_TRUE(MemberValue(root, "ParentFolder").IsNothing()) << "nothing above the game folder";
    EXPECT_TRUE(Matches(UseMember(root, "IsRootFolder"), B(true)));

    // GetFile on a folder gives 53, as for a missing file. GetFolder on a file gives 76, as for a
    // missing folder. An empty path to GetFile gives 5.
    CheckMembers(fso, {
                          {"GetFile", {S("Data")}, Err(53)},
                          {"GetFile", {S("Data\\none.txt")}, Err(53)},
                          {"GetFile", {S("")}, Err(5)},
                          {"GetFolder", {S("Data\\b.txt")}, Err(76)},
                          {"GetFolder", {S("None")}, Err(76)},
                      });
    // Objects name places: a file deleted behind one's back is gone.
    QFile::remove(Native("Data/b.txt"));
    // Read again after the removal, Size fails as for a missing file instead of giving the earlier
    // 5.
    EXPECT_TRUE(Matches(UseMember(file, "Size"), Err(53)));
}

TEST_F(FileSystemTest, CreatingAndDeletingFolders) {
    // CreateFolder returns a folder object for the new folder.
    const Variant made = Value("CreateFolder", {S("Saves")});
    EXPECT_TRUE(Matches(UseMember(made, "Name"), S("Saves")));
    EXPECT_TRUE(QFileInfo(Native("Saves")).isDir());
    Write("file.txt", "x");
    // Creating where something already exists, whether a folder in another case or a file, gives
    // 58. A missing parent gives 76. DeleteFolder gives 76 both for a missing name and for a
    // wildcard that matches nothing.
    CheckMembers(fso, {
                          {"CreateFolder", {S("SAVES")}, Err(58)},
                          {"CreateFolder", {S("file.txt")}, Err(58)},
                          {"CreateFolder", {S("No\\Deeper")}, Err(76)},
                          {"CreateFolder", {S("")}, Err(5)},
                          {"DeleteFolder", {S("None")}, Err(76)},
                          {"DeleteFolder", {S("Z*")}, Err(76)},
                      });
    // SubFolders.Add makes a new folder inside the folder the object names.
    EXPECT_EQ(UseMember(MemberValue(made, "SubFolders"), "Add", {S("Slot")}).error, 0);
    EXPECT_TRUE(QFileInfo(Native("Saves/Slot")).isDir());
    Write("Saves/Slot/s.txt", "x");
    // Found through another case, the folder is removed with its sub-folder and file, while
    // file.txt beside it stays.
    EXPECT_EQ(Use("DeleteFolder", {S("saves")}).error, 0);
    EXPECT_FALSE(QFileInfo::exists(Native("Saves"))) << "with everything in it";
    EXPECT_EQ(Read("file.txt"), "x");
}

TEST_F(FileSystemTest, CopyingMovingAndDeletingFiles) {
    Write("a.txt", "A");
    Write("b.log", "B");
    Write("c.txt", "C");
    QDir().mkpath(Native("Backup"));
    // The rows run in order and build on each other. copy.txt is made from A.TXT, refused when
    // overwrite is false, then overwritten from b.log by default. An existing folder given without
    // a trailing separator is refused with 70, but with a wildcard source it is the target, so
    // *.txt copies a.txt, c.txt and copy.txt into it. Copying a file onto itself gives 70.
    CheckMembers(fso, {
                          {"CopyFile", {S("A.TXT"), S("copy.txt")}, E()},
                          {"CopyFile", {S("b.log"), S("copy.txt"), B(false)}, Err(58)},
                          {"CopyFile", {S("b.log"), S("copy.txt")}, E()},
                          {"CopyFile", {S("b.log"), S("Backup")}, Err(70)},
                          {"CopyFile", {S("*.txt"), S("backup")}, E()},
                          {"CopyFile", {S("none.txt"), S("x.txt")}, Err(53)},
                          {"CopyFile", {S("*.none"), S("backup\\")}, Err(53)},
                          {"CopyFile", {S("a.txt"), S("NoFolder\\")}, Err(76)},
                          {"CopyFile", {S("a.txt"), S("a.txt")}, Err(70)},
                      });
    EXPECT_EQ(Read("copy.txt"), "B") << "overwritten by default";
    // The copies keep their source names.
    EXPECT_EQ(QDir(Native("Backup")).entryList(QDir::Files), QStringList({"a.txt", "c.txt", "copy.txt"}));
    EXPECT_EQ(Read("a.txt"), "A");

    // MoveFile refuses to replace an existing file (58), even though CopyFile replaces by default.
    // Once A.txt has become moved.txt, a.txt is missing (53). A destination ending in a separator
    // moves the file into that folder. DeleteFile treats a folder like a missing file, and
    // BACKUP\*.TXT empties Backup, where every file ends in .txt.
    CheckMembers(fso, {
                          {"MoveFile", {S("a.txt"), S("c.txt")}, Err(58)},
                          {"MoveFile", {S("A.txt"), S("moved.txt")}, E()},
                          {"MoveFile", {S("a.txt"), S("x.txt")}, Err(53)},
                          {"MoveFile", {S("moved.txt"), S("backup\\")}, E()},
                          {"DeleteFile", {S("none.txt")}, Err(53)},
                          {"DeleteFile", {S("*.none")}, Err(53)},
                          {"DeleteFile", {S("Backup")}, Err(53)},
                          {"DeleteFile", {S("BACKUP\\*.TXT")}, E()},
                          {"DeleteFile", {S("")}, Err(5)},
                      });
    EXPECT_EQ(Read("c.txt"), "C") << "a refused move overwrites nothing";
    EXPECT_FALSE(QFileInfo::exists(Native("a.txt")));
    EXPECT_TRUE(QDir(Native("Backup")).entryList(QDir::Files).isEmpty());

    // A read-only file is deleted only when forced.
    QFile::setPermissions(Native("b.log"), QFile::ReadOwner);
    if (!QFileInfo(Native("b.log")).isWritable()) { // running as root, everything is writable
        // Without the force argument the read-only file is refused with 70 and stays on disk.
        EXPECT_TRUE(Matches(Use("DeleteFile", {S("b.log")}), Err(70)));
        EXPECT_TRUE(QFileInfo::exists(Native("b.log")));
    }
    // With force true, the same file is deleted.
    EXPECT_EQ(Use("DeleteFile", {S("b.log"), B(true)}).error, 0);
    EXPECT_FALSE(QFileInfo::exists(Native("b.log")));
}

TEST_F(FileSystemTest, FileObjectsCopyMoveRenameAndOpen) {
    Write("a.txt", "line");
    // The file object keeps following its file through Move and a Name change, so later members
    // act on the new name.
    const Variant file = Value("GetFile", {S("a.txt")});
    EXPECT_EQ(UseMember(file, "Copy", {S("b.txt")}).error, 0);
    EXPECT_EQ(Read("b.txt"), "line");
    EXPECT_TRUE(Matches(UseMember(file, "Copy", {S("b.txt"), B(false)}), Err(58)));
    EXPECT_EQ(UseMember(file, "Move", {S("c.txt")}).error, 0);
    EXPECT_TRUE(Matches(UseMember(file, "Name"), S("c.txt"))) << "the object follows the file";
    // Renaming onto an existing name gives 58. A name with a path part gives 5, so Name cannot
    // move the file to another folder.
    EXPECT_TRUE(Matches(AssignMember(file, "Name", S("b.txt")), Err(58)));
    EXPECT_EQ(AssignMember(file, "Name", S("d.txt")).error, 0);
    EXPECT_EQ(Read("d.txt"), "line");
    EXPECT_TRUE(Matches(AssignMember(file, "Name", S("..\\out.txt")), Err(5)));
    // OpenAsTextStream, given no arguments, opens the file for reading.
    EXPECT_TRUE(Matches(UseMember(MemberValue(file, "OpenAsTextStream"), "ReadAll"), S("line")));
    EXPECT_EQ(UseMember(file, "Delete").error, 0);
    EXPECT_FALSE(QFileInfo::exists(Native("d.txt")));
    // After Delete, even Path fails as for a missing file.
    EXPECT_TRUE(Matches(UseMember(file, "Path"), Err(53)));
}

TEST_F(FileSystemTest, TheFolderIsFixedWhenTheObjectIsMade) {
    QTemporaryDir other;
    // The fixture's object was made with the game folder and keeps it. Only a new object takes the
    // other folder, where mine.txt does not exist.
    SetFileSystemFolder(caller.context(), other.path());
    Write("mine.txt", "x");
    EXPECT_TRUE(Matches(Use("FileExists", {S("mine.txt")}), B(true)));
    EXPECT_TRUE(Matches(UseMember(NewFileSystemObject(), "FileExists", {S("mine.txt")}), B(false)));
}

} // namespace
} // namespace storyloom::vbs::testing
