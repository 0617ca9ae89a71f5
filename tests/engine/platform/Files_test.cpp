/*
 * Exercises reading, writing, listing and replacing files against a real temporary folder, made
 * afresh by each test. Failures are expected as results that carry an error text and no content.
 * For the replacing writes, the tests check the new content, the permissions and what is left in
 * the folder, since a temporary file beside the target would show up in its listing.
 */
#include "engine/platform/Files.h"

#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace engine {
namespace {

using test::TempFolder;
namespace fs = std::filesystem;

TEST(FilesTest, BytesAndTextRoundTripExactly) {
    TempFolder dir;
    // Starts and ends with a zero byte, so content cut at a string terminator would not compare
    // equal.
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
    // Empty content is a success, so callers must judge by the result and not by whether the value
    // is empty.
    EXPECT_TRUE(empty);
    EXPECT_EQ(empty.value, "");
}

// A failed read gives an empty value and an error naming both the path and the system's reason.
TEST(FilesTest, FailuresReportThePathAndReasonWithoutThrowing) {
    TempFolder dir;
    auto missing = Files::ReadText(dir / "nope.txt");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.value, "");
    EXPECT_NE(missing.error.find("nope.txt"), std::string::npos);
    EXPECT_NE(missing.error.find("No such file"), std::string::npos);

    EXPECT_FALSE(Files::ReadBytes(dir.Path()));  // a folder is not a file
    FileStatus intoMissingFolder = Files::WriteText(dir / "no/such/folder/f.txt", "x");
    // A plain write does not create the folders above its file.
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
    // The cap is inclusive: ten bytes pass with a cap of 10 and fail with 9, and an oversized file
    // is refused instead of being cut short. The link is refused although its target could be read
    // and fits the cap.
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
            // The whole message is compared, so the form "path: reason" is fixed here.
            EXPECT_EQ(read.error, c.path.string() + ": " + c.error) << read.error;
        }
    }
}

TEST(FilesTest, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
    TempFolder dir;
    const fs::path target = dir / "prefs.json";
    // A long first content makes any remainder visible once the three bytes of "new" have replaced
    // it.
    ASSERT_TRUE(Files::WriteFileAtomically(target, std::string(100000, 'o')));
    ASSERT_TRUE(Files::WriteFileAtomically(target, "new"));
    EXPECT_EQ(Files::ReadText(target).value, "new");

    // Listing the whole folder catches a leftover of any name, since the target must be its sole
    // entry.
    auto entries = Files::List(dir.Path());
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries.value.size(), 1u);
    EXPECT_EQ(entries.value[0].filename(), "prefs.json");
}

TEST(FilesTest, AtomicWriteKeepsTheReplacedFilePermissions) {
    TempFolder dir;
    const fs::path target = dir / "private.json";
    ASSERT_TRUE(Files::WriteText(target, "old"));
    // The replacement is a new file renamed over the old one, so the old mode does not carry over
    // by itself. The writer has to copy it, or a private file could become readable to others.
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    ASSERT_TRUE(Files::WriteFileAtomically(target, "new"));
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mask drops the file type bits, leaving the permissions to compare.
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
    // The one entry is the target folder itself, so the failed write has removed its temporary.
    EXPECT_EQ(Files::List(dir.Path()).value.size(), 1u);

    EXPECT_FALSE(Files::WriteFileAtomically(dir / "missing/target", "data"));
}

// Covers one writer object used for several writes, where each must behave like a first one.
TEST(FilesTest, AWriterReplacesItsFileTimeAfterTimeKeepingPermissionsAndNoTemporary) {
    TempFolder dir;
    const fs::path target = dir / "state.json";
    ASSERT_TRUE(Files::WriteText(target, "old"));
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    const AtomicFileWriter writer(target);
    // The lengths grow and then shrink, so text remaining from an earlier write would be noticed.
    for (const char* text : {"first", "a longer second text", "3"}) {
        ASSERT_TRUE(writer.Write(text)) << text;
        EXPECT_EQ(Files::ReadText(target).value, text);
    }
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(Files::List(dir.Path()).value.size(), 1u) << "no temporary is left";

    // A rename that fails (the target is a folder) leaves the target alone and nothing behind,
    // and a writer without its folder fails saying where.
    ASSERT_TRUE(Files::CreateFolders(dir / "taken" / "inside"));
    const FileStatus refused = AtomicFileWriter(dir / "taken").Write("data");
    EXPECT_FALSE(refused);
    EXPECT_TRUE(Files::IsFolder(dir / "taken" / "inside"));
    // The two entries are state.json and the folder that refused to be replaced.
    EXPECT_EQ(Files::List(dir.Path()).value.size(), 2u);
    const FileStatus lost = AtomicFileWriter(dir / "missing" / "state.json").Write("data");
    EXPECT_FALSE(lost);
    EXPECT_NE(lost.error.find("missing"), std::string::npos) << lost.error;
}

TEST(FilesTest, FoldersDeleteMoveAndSortedListing) {
    TempFolder dir;
    ASSERT_TRUE(Files::CreateFolders(dir / "Save/Image"));
    ASSERT_TRUE(Files::CreateFolders(dir / "Save/Image"));  // already there
    // Created out of order, so the sorted listing below cannot come from creation order. Each file
    // holds its own name as text, which later shows which file a move has put in place.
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
    // Deleting what is already gone succeeds, so the call can be repeated; a folder that still has
    // content is refused and kept.
    EXPECT_TRUE(Files::Delete(dir / "Save/Image/b.png"));  // already gone
    EXPECT_FALSE(Files::Delete(dir / "Save"));             // not empty
    EXPECT_FALSE(Files::CreateFolders(dir / "Save/Image/c.png"));  // a file is in the way
}

// State files are read only as the regular files they should be, and only up to a cap.
TEST(FilesTest, StateFilesRefuseLinksOtherKindsAndOversizedFiles) {
    TempFolder dir;
    ASSERT_TRUE(Files::WriteText(dir / "save", "0123456789"));
    ASSERT_TRUE(Files::WriteText(dir / "secret", "not to be read through a link"));
    fs::create_symlink(dir / "secret", dir / "link");
    // Points at nothing, yet it must be refused as a link and not reported as a missing file.
    fs::create_symlink(dir / "gone", dir / "dangling");
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);  // opening it must not wait for a writer

    // The notFound flag lets a caller tell a file that does not exist yet from one that exists but
    // was refused; both have ok false.
    struct Case {
        const char* name;
        size_t cap;
        bool ok;
        bool notFound;
        const char* error;  // a fragment of the error
    };
    const Case cases[] = {
        {"save", 10, true, false, ""},
        {"save", 9, false, false, "is larger than 9 bytes"},
        {"link", 100, false, false, "is a symbolic link"},
        {"dangling", 100, false, false, "is a symbolic link"},
        {"folder", 100, false, false, "is not a regular file"},
        {"pipe", 100, false, false, "is not a regular file"},
        {"missing", 100, false, true, "missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = Files::ReadStateFile(dir / c.name, c.cap);
        EXPECT_EQ(read.ok, c.ok);
        EXPECT_EQ(read.notFound, c.notFound);
        // An empty fragment is found in any string, so this line also holds for the case that
        // succeeds.
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
        if (c.ok) EXPECT_EQ(std::string(read.value.begin(), read.value.end()), "0123456789");
        else EXPECT_TRUE(read.value.empty());
    }
}

TEST(FilesTest, ABatchReplacesItsFilesInOrderAndLeavesNoTemporaries) {
    TempFolder dir;
    fs::create_directory(dir / "Save");
    ASSERT_TRUE(Files::WriteText(dir / "Save" / "a", "old a"));
    ASSERT_TRUE(Files::WriteText(dir / "b", "old b"));
    ::chmod((dir / "b").c_str(), 0600);
    {
        FileBatch batch;
        // Adding writes the new content beside its target; the target itself keeps its old content
        // until the commit.
        ASSERT_TRUE(batch.Add(dir / "Save" / "a", std::string_view("new a")));
        ASSERT_TRUE(batch.Add(dir / "b", std::string_view("new b")));
        // Nothing is replaced before the commit.
        EXPECT_EQ(Files::ReadText(dir / "Save" / "a").value, "old a");
        std::vector<std::string> seen;
        // The callback runs after each replacement with that file's index. The first record shows
        // the new a beside the old b, so the files are replaced one by one in the order they were
        // added, and not all at once.
        const FileStatus status = batch.Commit([&](size_t i) {
            seen.push_back(Files::ReadText(dir / "Save" / "a").value + "|" + Files::ReadText(dir / "b").value + "@" +
                           std::to_string(i));
        });
        ASSERT_TRUE(status) << status.error;
        EXPECT_EQ(seen, (std::vector<std::string>{"new a|old b@0", "new a|new b@1"}));
    }
    struct stat st {};
    ASSERT_EQ(::stat((dir / "b").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the replaced file's permissions are kept";

    // A batch dropped before its commit, or failing in it, removes what it wrote.
    {
        // Leaving the scope without a commit is what must clean up here.
        FileBatch dropped;
        ASSERT_TRUE(dropped.Add(dir / "b", std::string_view("never")));
    }
    {
        FileBatch failing;
        ASSERT_TRUE(failing.Add(dir / "b", std::string_view("never either")));
        // The folder exists while the file is added and is removed before the commit, so the
        // failure comes during the replacing and not during the preparation.
        fs::create_directory(dir / "Save" / "c");
        ASSERT_TRUE(failing.Add(dir / "Save" / "c" / "x", std::string_view("x")));
        fs::remove_all(dir / "Save" / "c");  // its temporary goes with it: that rename fails
        EXPECT_FALSE(failing.Commit());
    }
    EXPECT_EQ(Files::ReadText(dir / "Save" / "a").value, "new a");
    // Both folders are searched, because a temporary is written in the folder of its target.
    for (const fs::path& folder : {dir.Path(), dir / "Save"}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
        }
    }
}

TEST(FilesTest, StaleTemporariesOfDeadWritersAreRemoved) {
    TempFolder dir;
    // A process id that is certainly not running any more: a child that has been reaped.
    const pid_t child = ::fork();
    // The child leaves through _exit, which skips the exit handlers and buffered output it
    // inherited from the test process.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child);
    // A temporary is named after its target, the writer's process id and a number. The first two
    // belong to prefs.json and a dead process, so they are stale. The others must stay: one has a
    // running writer, one belongs to another target, and the last is the file itself.
    const std::string names[] = {".prefs.json.tmp-" + dead + "-0", ".prefs.json.tmp-" + dead + "-7",
                                 ".prefs.json.tmp-1-0",  // pid 1 runs: its write may be under way
                                 ".other.tmp-" + dead + "-0", "prefs.json"};
    for (const std::string& name : names) ASSERT_TRUE(Files::WriteText(dir / name, "x"));

    // The return value is the number of files removed.
    EXPECT_EQ(Files::RemoveStaleTemporaries(dir / "prefs.json"), 2);
    EXPECT_FALSE(Files::Exists(dir / names[0]));
    EXPECT_FALSE(Files::Exists(dir / names[1]));
    for (int i = 2; i < 5; ++i) EXPECT_TRUE(Files::Exists(dir / names[i])) << names[i];
}

}  // namespace
}  // namespace engine
