#include "engine/platform/Files.h"

#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace engine {
namespace {

using test::TempFolder;
namespace fs = std::filesystem;

TEST(FilesTest, BytesAndTextRoundTripExactly) {
    TempFolder dir;
    const std::vector<uint8_t> bytes{0x00, 0xff, 0x0a, 0x0d, 0xef, 0xbb, 0xbf, 0x00};
    ASSERT_TRUE(Files::WriteBytes(dir / "b.bin", bytes));
    auto readBytes = Files::ReadBytes(dir / "b.bin");
    ASSERT_TRUE(readBytes) << readBytes.error;
    EXPECT_EQ(readBytes.value, bytes);

    // Writing replaces the whole content, also when the new text is shorter.
    ASSERT_TRUE(Files::WriteText(dir / "t.txt", "a longer first text"));
    ASSERT_TRUE(Files::WriteText(dir / "t.txt", "\xEF\xBB\xBFshort"));
    auto readText = Files::ReadText(dir / "t.txt");
    ASSERT_TRUE(readText);
    EXPECT_EQ(readText.value, "\xEF\xBB\xBFshort");  // the byte-order mark is the caller's business

    ASSERT_TRUE(Files::WriteText(dir / "empty", ""));
    auto empty = Files::ReadText(dir / "empty");
    EXPECT_TRUE(empty);
    EXPECT_EQ(empty.value, "");
}

TEST(FilesTest, FailuresReportThePathAndReasonWithoutThrowing) {
    TempFolder dir;
    auto missing = Files::ReadText(dir / "nope.txt");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.value, "");
    EXPECT_NE(missing.error.find("nope.txt"), std::string::npos);
    EXPECT_NE(missing.error.find("No such file"), std::string::npos);

    EXPECT_FALSE(Files::ReadBytes(dir.Path()));  // a folder is not a file
    FileStatus intoMissingFolder = Files::WriteText(dir / "no/such/folder/f.txt", "x");
    EXPECT_FALSE(intoMissingFolder);
    EXPECT_NE(intoMissingFolder.error.find("f.txt"), std::string::npos);
    EXPECT_FALSE(Files::List(dir / "nope"));
}

TEST(FilesTest, ARegularTextIsReadOnlyFromARegularFileWithinItsCap) {
    TempFolder dir;
    ASSERT_TRUE(Files::WriteText(dir / "ten", "0123456789"));
    fs::create_symlink(dir / "ten", dir / "link");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        fs::path path;
        size_t cap;
        const char* error;  // empty: read
    };
    const Case cases[] = {
        {dir / "ten", 10, ""},
        {dir / "ten", 9, "is larger than 9 bytes"},
        {dir / "link", 100, "is a symbolic link"},
        {dir.Path(), 100, "is not a regular file"},
        // Neither reads for ever nor waits for a writer.
        {"/dev/zero", 100, "is not a regular file"},
        {dir / "pipe", 100, "is not a regular file"},
        {dir / "missing", 100, "No such file or directory"},
    };
    for (const Case& c : cases) {
        const FileResult<std::string> read = Files::ReadRegularText(c.path, c.cap);
        if (*c.error == '\0') {
            EXPECT_TRUE(read) << c.path << ": " << read.error;
            EXPECT_EQ(read.value, "0123456789");
        } else {
            EXPECT_FALSE(read) << c.path;
            EXPECT_EQ(read.value, "");
            EXPECT_EQ(read.error, c.path.string() + ": " + c.error) << read.error;
        }
    }
}

TEST(FilesTest, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
    TempFolder dir;
    const fs::path target = dir / "prefs.json";
    ASSERT_TRUE(Files::WriteFileAtomically(target, std::string(100000, 'o')));
    ASSERT_TRUE(Files::WriteFileAtomically(target, "new"));
    EXPECT_EQ(Files::ReadText(target).value, "new");

    auto entries = Files::List(dir.Path());
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries.value.size(), 1u);
    EXPECT_EQ(entries.value[0].filename(), "prefs.json");
}

TEST(FilesTest, AtomicWriteKeepsTheReplacedFilePermissions) {
    TempFolder dir;
    const fs::path target = dir / "private.json";
    ASSERT_TRUE(Files::WriteText(target, "old"));
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    ASSERT_TRUE(Files::WriteFileAtomically(target, "new"));
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(FilesTest, FailedAtomicWriteLeavesTheTargetAlone) {
    TempFolder dir;
    // The target is a non-empty folder: the rename must fail, and nothing may be left behind.
    const fs::path target = dir / "taken";
    ASSERT_TRUE(Files::CreateFolders(target / "inside"));
    FileStatus status = Files::WriteFileAtomically(target, "data");
    EXPECT_FALSE(status);
    EXPECT_FALSE(status.error.empty());
    EXPECT_TRUE(Files::IsFolder(target / "inside"));
    EXPECT_EQ(Files::List(dir.Path()).value.size(), 1u);

    EXPECT_FALSE(Files::WriteFileAtomically(dir / "missing/target", "data"));
}

TEST(FilesTest, FoldersDeleteMoveAndSortedListing) {
    TempFolder dir;
    ASSERT_TRUE(Files::CreateFolders(dir / "Save/Image"));
    ASSERT_TRUE(Files::CreateFolders(dir / "Save/Image"));  // already there
    for (const char* name : {"c.png", "a.png", "b.png"}) ASSERT_TRUE(Files::WriteText(dir / "Save/Image" / name, name));

    auto listed = Files::List(dir / "Save/Image");
    ASSERT_TRUE(listed);
    std::vector<std::string> names;
    for (const auto& p : listed.value) names.push_back(p.filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"a.png", "b.png", "c.png"}));

    ASSERT_TRUE(Files::Move(dir / "Save/Image/a.png", dir / "Save/Image/b.png"));  // replaces b
    EXPECT_EQ(Files::ReadText(dir / "Save/Image/b.png").value, "a.png");
    EXPECT_FALSE(Files::Exists(dir / "Save/Image/a.png"));

    EXPECT_TRUE(Files::Delete(dir / "Save/Image/b.png"));
    EXPECT_TRUE(Files::Delete(dir / "Save/Image/b.png"));  // already gone
    EXPECT_FALSE(Files::Delete(dir / "Save"));             // not empty
    EXPECT_FALSE(Files::CreateFolders(dir / "Save/Image/c.png"));  // a file is in the way
}

}  // namespace
}  // namespace engine
