/*
 * Drives FileManager through its public calls and compares what callers hear with what lies on
 * disk, in the log and in the server's request count. A typical test puts files on the local
 * server, starts a request, runs frames until no download is in flight and then reads the recorded
 * callbacks. Checks made straight after a call, with no frames between, cover answers that need no
 * transfer. Some tests write or alter files at the path GetFilePath gives, to stand for what an
 * earlier run left behind.
 */
#include "game/content/FileManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"
#include "tests/game/content/ContentFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using content_test::ContentFixture;
using content_test::PngBytes;
using game::EFileType;
using game::FileManager;
namespace fs = std::filesystem;

using Texts = std::vector<std::string>;

class FileManagerTest : public ContentFixture {
protected:
    FileManager& Files() { return FileManager::Instance(); }

    // A GetData whose outcome is recorded.
    struct Outcome {
        // Counts rather than flags, so that a callback raised twice fails a test just as a missing
        // one does.
        int completed = 0;
        int failed = 0;
        Texts texts;
        // Values in the order they were reported; the tests read the last one, 100 after success
        // and 0 after a failed batch.
        std::vector<float> progress;
    };
    // The callbacks keep a reference to `o`, so the Outcome has to outlive the request: declare it
    // in the test's body and run the downloads before it goes out of scope.
    void Fetch(Outcome& o, std::vector<std::string> urls, const engine::Object* owner = nullptr) {
        Files().GetData([&o](const Texts& t) { ++o.completed; o.texts = t; }, owner, [&o] { ++o.failed; },
                        [&o](float p) { o.progress.push_back(p); }, true, std::move(urls));
    }
};

TEST(UrlParts, KindsComeFromTheExactExtension) {
    struct Case {
        const char* url;
        EFileType type;
        const char* name;
        const char* format;
    };
    // The name ends at the first dot of the last path segment and the rest is the format, so
    // "a.v2.png" gives "a" and "v2.png", which is no known kind. Query and fragment are dropped
    // first. An encoded slash does not split the segment: "..%2F..%2Fetc.json" decodes to
    // "../../etc.json", whose first character is already a dot, leaving an empty name and
    // "./../etc.json". A host without a path has neither part.
    const Case cases[] = {
        {"http://h/config/main.json", EFileType::Data, "main", "json"},
        {"http://h/a/clip.mp3?v=2#x", EFileType::Audio, "clip", "mp3"},
        {"https://h/movie.avi", EFileType::Video, "movie", "avi"},
        {"https://h/p/icon.jpg", EFileType::Image, "icon", "jpg"},
        {"http://h/a.tar.gz", EFileType::Invalid, "a", "tar.gz"},
        {"http://h/a.PNG", EFileType::Invalid, "a", "PNG"},
        {"http://h/a.v2.png", EFileType::Invalid, "a", "v2.png"},
        {"http://h/notes.xml", EFileType::Invalid, "notes", "xml"},
        {"http://h/pngs/file", EFileType::Invalid, "file", ""},
        {"http://h.json", EFileType::Invalid, "", ""},
        {"http://h/my%20pic.png", EFileType::Image, "my pic", "png"},
        {"http://h/..%2F..%2Fetc.json", EFileType::Invalid, "", "./../etc.json"},
    };
    for (const Case& c : cases) {
        const game::UrlParts p = game::ParseUrlParts(c.url);
        EXPECT_EQ(p.Type, c.type) << c.url;
        EXPECT_EQ(p.FileName, c.name) << c.url;
        EXPECT_EQ(p.FileFormat, c.format) << c.url;
    }
}

TEST_F(FileManagerTest, CachePathsStayInsideTheirKindsFolder) {
    const fs::path data = game::VxUtilities::SavePath() / "Data";
    const std::string url = "http://h/config/main.json";
    EXPECT_EQ(Files().GetFilePath(url), data / (game::VxUtilities::GetUniqueId(url) + ".json"));
    // Two URLs that differ just in their query must not share a cache file, or one would be
    // answered with the other's content.
    EXPECT_NE(Files().GetFilePath(url), Files().GetFilePath(url + "?p=1")) << "the query is part of the id";
    EXPECT_TRUE(Files().GetFilePath("http://h/a.PNG").empty());

    // With file names as ids, a name that is not a plain name falls back to the number.
    auto settings = game::ZarvoSettings::FromJson(R"({"FileNameSaveType": "FileName"})");
    // Changes the naming from here on: the URL checked above under its unique id is looked up by
    // its plain name from now on.
    game::ZarvoSettings::SetInstance(settings);
    EXPECT_EQ(Files().GetFilePath("http://h/x/main.json"), data / "main.json");
    // "%2F" and "%5C" decode to a slash and a backslash. Used as they are in a path, such names
    // could point to another folder, so the parent must still be exactly the Data folder.
    for (const char* hostile : {"http://h/a%2Fb.json", "http://h/%2Fetc%2Fpasswd.json", "http://h/a%5Cb.json"}) {
        const fs::path p = Files().GetFilePath(hostile);
        EXPECT_EQ(p.parent_path(), data) << hostile;
        EXPECT_EQ(p.filename().string().find('/'), std::string::npos) << hostile;
    }
}

TEST_F(FileManagerTest, CachedFilesAreServedBeforeTheCallReturns) {
    Serve("/c/a.json", R"({"A":1})");
    Serve("/c/b.json", R"({"B":2})");
    Outcome first;
    // The empty entry is skipped rather than failing the batch: three URLs go in and two texts
    // come out, in the order of the URLs.
    Fetch(first, {Url("/c/a.json"), "", Url("/c/b.json")});
    ASSERT_TRUE(RunDownloads());
    ASSERT_EQ(first.completed, 1);
    EXPECT_EQ(first.texts, (Texts{R"({"A":1})", R"({"B":2})"}));
    EXPECT_EQ(first.progress.back(), 100.0f);
    // Taken after the first batch, so that any further request made by the second one would show
    // as a difference.
    const int requests = _server.RequestCount();

    Outcome again;
    // No frame runs between this call and the checks below, so the callbacks must have been raised
    // inside GetData itself. Progress is reported a single time, as 100.
    Fetch(again, {Url("/c/a.json"), Url("/c/b.json")});
    EXPECT_EQ(again.completed, 1) << "answered from the cache at once";
    EXPECT_EQ(again.progress, std::vector<float>{100.0f});
    EXPECT_EQ(again.texts, first.texts);
    EXPECT_EQ(_server.RequestCount(), requests);
}

TEST_F(FileManagerTest, JoinedRequestsShareOneDownloadAndAllHearItsEnd) {
    Serve("/j/one.json", "{}");
    Outcome a, b;
    Fetch(a, {Url("/j/one.json")});
    // The first request is still in flight here, as no frame has run. The second attaches to it
    // instead of starting its own transfer, which the list size and the server's count both
    // confirm.
    Fetch(b, {Url("/j/one.json")});
    EXPECT_EQ(Files().CurrentDownloads().size(), 1u);
    ASSERT_TRUE(RunDownloads());
    EXPECT_EQ(_server.RequestCount(), 1);
    EXPECT_EQ(a.completed, 1);
    EXPECT_EQ(b.completed, 1);

    // A failure reaches every requester, not only the latest.
    Outcome c, d;
    // Nothing is served under this path, so the server answers 404.
    Fetch(c, {Url("/j/missing.json")});
    Fetch(d, {Url("/j/missing.json")});
    ASSERT_TRUE(RunDownloads());
    EXPECT_EQ(c.failed, 1);
    EXPECT_EQ(d.failed, 1);
    EXPECT_EQ(c.completed + d.completed, 0);
}

TEST_F(FileManagerTest, TheFirstErrorFailsTheBatchAndKeepsWhatArrived) {
    Serve("/b/1.json", "{\"n\":1}");
    Serve("/b/3.json", "{\"n\":3}");
    // The gate stays shut for the whole test, so the third file can't arrive. RunDownloads still
    // succeeds below, which shows that the batch's failure also ends the transfers that were under
    // way.
    Hold("/b/3.json");
    // The error comes once the first file is stored, and while the third is still on its way.
    const fs::path first = Files().GetFilePath(Url("/b/1.json"));
    // Runs on the server's thread and holds back the 404 until the first file exists. Without it
    // the error could overtake the first file, and the check that this one is kept would depend on
    // timing.
    BeforeAnswer("/b/2.json", [first] {
        // Bounded to 5000 waits of a millisecond, so a first file that is never stored leads to a
        // failed check instead of a server thread that never returns.
        for (int i = 0; i < 5000 && !fs::exists(first); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    Outcome o;
    Fetch(o, {Url("/b/1.json"), Url("/b/2.json"), Url("/b/3.json")});
    ASSERT_TRUE(RunDownloads());
    EXPECT_EQ(o.failed, 1);
    EXPECT_EQ(o.completed, 0);
    // A failed batch reports 0 last, even though one of its files had arrived.
    EXPECT_EQ(o.progress.back(), 0.0f);
    // The logged address carries a "p" query that the caller didn't write. The cache is still
    // asked with the caller's URL, so that addition must not enter the file's id.
    EXPECT_TRUE(LogHas("Download Failed for Url ->  " + Url("/b/2.json") + "?p="));
    EXPECT_TRUE(LogHas("  , Error  -> HTTP error 404"));
    EXPECT_TRUE(Files().IsFileDownloaded(Url("/b/1.json")));
    EXPECT_FALSE(Files().IsFileDownloaded(Url("/b/3.json")));
}

TEST_F(FileManagerTest, RequestsThatAreRefusedFailAtOnce) {
    fs::create_directories(_bundled / "config");
    Write(_bundled / "config" / "ok.json", "{}");
    // Lies beside the bundled folder, not in it, so a file URL that reaches it has left the
    // content root.
    Write(DataDir() / "secret.json", "{\"key\":1}");
    struct Case {
        std::vector<std::string> urls;
        bool fails;
    };
    const std::string inside = "file://" + (_bundled / "config" / "ok.json").string();
    // The path with two ".." steps begins with the bundled folder's own text but resolves to
    // secret.json: from config up to bundled, then up to the data folder. Comparing prefixes
    // without resolving the path would let it through. The last case shows that a file URL within
    // the content root does work.
    const Case cases[] = {
        {{}, true},
        {{"", ""}, true},
        {{"http://h/a.PNG"}, true},
        {{Url("/ok.json"), "http://h/notes.xml"}, true},
        {{"file://" + (DataDir() / "secret.json").string()}, true},
        {{"file://" + (_bundled / "config" / ".." / ".." / "secret.json").string()}, true},
        {{"ftp://127.0.0.1/a.json"}, true},
        {{inside}, false},
    };
    for (const Case& c : cases) {
        Outcome o;
        Fetch(o, c.urls);
        ASSERT_TRUE(RunDownloads());
        // Together with the next check this asks for exactly one ending per request: either one
        // failure and no completion, or the reverse.
        EXPECT_EQ(o.failed, c.fails ? 1 : 0) << (c.urls.empty() ? "(none)" : c.urls.front());
        EXPECT_EQ(o.completed, c.fails ? 0 : 1) << (c.urls.empty() ? "(none)" : c.urls.front());
    }
    EXPECT_FALSE(Files().IsFileDownloaded("file://" + (DataDir() / "secret.json").string()));
}

TEST_F(FileManagerTest, TheContentOriginIsFetchedFromTheContentServer) {
    auto settings = game::ZarvoSettings::FromJson(
        fmt::format(R"({{"ContentOrigin": "https://origin.invalid/", "ContentUrl": "{}"}})", Url("/srv/")));
    game::ZarvoSettings::SetInstance(settings);
    Serve("/srv/config/x.json", "{\"x\":true}");
    Outcome o;
    Fetch(o, {"https://origin.invalid/config/x.json"});
    ASSERT_TRUE(RunDownloads());
    ASSERT_EQ(o.completed, 1);
    EXPECT_EQ(o.texts.front(), "{\"x\":true}");
    EXPECT_TRUE(Files().IsFileDownloaded("https://origin.invalid/config/x.json")) << "stored under the URL as written";
}

TEST_F(FileManagerTest, DownloadsAreBoundedInSize) {
    auto settings = game::ZarvoSettings::FromJson(R"({"MaxDownloadBytes": 1000})");
    game::ZarvoSettings::SetInstance(settings);
    // 5000 bytes against a limit of 1000. The body isn't a PNG either, but the log line checked
    // below names the size as the cause, so the transfer was stopped before decoding mattered.
    Serve("/big/a.png", std::string(5000, 'x'));
    int failed = 0;
    Files().GetImage({}, nullptr, [&] { ++failed; }, {}, false, {Url("/big/a.png")});
    ASSERT_TRUE(RunDownloads());
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(LogHas("Error  -> response larger than 1000 bytes"));
    EXPECT_FALSE(Files().IsFileDownloaded(Url("/big/a.png")));
    // Nothing of the cut-off transfer is left in the folder.
    EXPECT_TRUE(fs::is_empty(game::VxUtilities::SavePath() / "Image"));
}

TEST_F(FileManagerTest, CachedFilesThatCannotBeReadCountAsMissing) {
    Serve("/m/pic.png", PngBytes(200));
    const std::string url = Url("/m/pic.png");
    std::vector<std::shared_ptr<engine::Texture>> images;
    Files().GetImage([&](const auto& list) { images = list; }, nullptr, {}, {}, true, {url});
    ASSERT_TRUE(RunDownloads());
    ASSERT_EQ(images.size(), 1u);
    ASSERT_TRUE(images[0]);
    EXPECT_EQ(images[0]->Width(), 4);
    // The texture is named after the URL's file name, not after the id its cache file is stored
    // under.
    EXPECT_EQ(images[0]->Name(), "pic");

    // A link in the file's place is not a cached file.
    const fs::path path = Files().GetFilePath(url);
    // The file has to go first, as create_symlink fails when the path already exists.
    fs::remove(path);
    // The link's target is a valid PNG, so only its being a link can make the cache refuse it.
    Write(DataDir() / "elsewhere.png", PngBytes(10));
    fs::create_symlink(DataDir() / "elsewhere.png", path);
    EXPECT_FALSE(Files().IsFileDownloaded(url));

    // A data file that fails its integrity record is not cached either.
    Serve("/m/d.json", "{}");
    Outcome o;
    Fetch(o, {Url("/m/d.json")});
    ASSERT_TRUE(RunDownloads());
    // Overwrites the stored file directly, so its content no longer matches the record made when
    // it was downloaded. The new text is valid JSON; the mismatch alone has to reject it.
    Write(Files().GetFilePath(Url("/m/d.json")), "{\"edited\":1}");
    EXPECT_FALSE(Files().IsFileDownloaded(Url("/m/d.json")));
}

TEST_F(FileManagerTest, FilesThatDoNotDecodeFailTheirRequest) {
    struct Case {
        const char* path;
        bool audio;
    };
    for (const Case c : {Case{"/bad/pic.png", false}, Case{"/bad/voice.mp3", true}}) {
        // The transfer itself succeeds; the failure comes from decoding what arrived. Were the
        // bytes kept, each later request would find them in the cache and fail again.
        Serve(c.path, "this is not what it claims to be");
        int completed = 0, failed = 0;
        if (c.audio) {
            Files().GetAudio([&](const auto&) { ++completed; }, nullptr, [&] { ++failed; }, {}, true, {Url(c.path)});
        } else {
            Files().GetImage([&](const auto&) { ++completed; }, nullptr, [&] { ++failed; }, {}, true, {Url(c.path)});
        }
        ASSERT_TRUE(RunDownloads());
        EXPECT_EQ(failed, 1) << c.path;
        EXPECT_EQ(completed, 0) << c.path;
        EXPECT_FALSE(Files().IsFileDownloaded(Url(c.path))) << "removed, so a retry downloads it again";
    }
}

// The table has 100 slots, and its index turns round at the end instead of starting over. Images 0
// to 99 fill slots 0 to 99, then image 100 goes to slot 98 in place of image 98, and the index
// stands at 97.
TEST_F(FileManagerTest, TheImageTableBouncesAndReleasesWhatItPushesOut) {
    std::vector<std::string> urls;
    for (int i = 0; i < 101; ++i) {
        urls.push_back("http://h/img/" + std::to_string(i) + ".png");
        // Written straight to the cache path, so no server or download takes part.
        Write(Files().GetFilePath(urls.back()), PngBytes(static_cast<uint8_t>(i)));
    }
    // A weak pointer, because a shared one would itself keep the texture alive and hide whether
    // the table released it.
    std::weak_ptr<engine::Texture> ninetyNinth;
    for (int i = 0; i < 101; ++i) {
        auto t = Files().LoadImageFromCache(urls[static_cast<size_t>(i)]);
        ASSERT_TRUE(t) << i;
        if (i == 98) ninetyNinth = t;
    }
    EXPECT_EQ(Files().ImageCacheSlot(98).first, Files().GetFileId(urls[100]));
    EXPECT_EQ(Files().ImageCacheSlot(99).first, Files().GetFileId(urls[99]));
    EXPECT_TRUE(ninetyNinth.expired()) << "the table let go of the image it replaced";
    EXPECT_EQ(Files().ImageCacheIndex(), 97);
    // A hit is the same texture, decoded once.
    EXPECT_EQ(Files().LoadImageFromCache(urls[100]), Files().LoadImageFromCache(urls[100]));
}

TEST_F(FileManagerTest, AnOwnerThatDetachesSilencesOnlyItself) {
    Serve("/o/a.json", "{}");
    // Keeps the shared download in flight until the gate opens, so the first owner leaves while
    // both requests are waiting on it.
    Hold("/o/a.json");
    engine::SceneObject& screen = engine::SceneObject::Create("Screen");
    engine::SceneObject& other = engine::SceneObject::Create("Other");
    Outcome mine, theirs;
    Fetch(mine, {Url("/o/a.json")}, &screen);
    Fetch(theirs, {Url("/o/a.json")}, &other);
    StepFrames(2);
    Files().RemoveReference(&screen);
    EXPECT_FALSE(Files().DownloadReferences().contains(screen.InstanceId()));
    // Unlike stopping the server, opening the gate lets the held request be answered with the
    // file.
    _server.HoldGate().Open();
    ASSERT_TRUE(RunDownloads());
    EXPECT_EQ(mine.completed, 0);
    EXPECT_EQ(theirs.completed, 1);
    EXPECT_TRUE(Files().IsFileDownloaded(Url("/o/a.json")));
    EXPECT_TRUE(Files().DownloadReferences().empty());
}

TEST_F(FileManagerTest, CancelFailsTheDownloadWithoutTheLogLine) {
    Serve("/x/a.json", "{}");
    Hold("/x/a.json");
    Outcome o;
    Fetch(o, {Url("/x/a.json")});
    EXPECT_TRUE(Files().IsDownloadInitiated({Url("/x/a.json")}));
    // The first call finds a download to cancel and returns true; the second finds none and
    // returns false. No frame runs in this test, so the failure callback comes from within the
    // cancel, and its count of 1 shows that the second call raised nothing.
    EXPECT_TRUE(Files().CancelDownload({Url("/x/a.json")}));
    EXPECT_FALSE(Files().CancelDownload({Url("/x/a.json")}));
    EXPECT_EQ(o.failed, 1);
    EXPECT_FALSE(LogHas("Download Failed"));
    EXPECT_FALSE(Files().IsDownloadInitiated({Url("/x/a.json")}));
}

TEST_F(FileManagerTest, ADownloadCutShortLeavesNothingThatCountsAsCached) {
    // What a kill in the middle of a transfer leaves: a part file beside the file's place.
    const std::string url = Url("/k/clip.mp4");
    const fs::path path = Files().GetFilePath(url);
    // The suffix follows the complete file name, extension included, so the part file never has
    // the name that the cache looks up.
    const fs::path part = path.string() + ".part-Q1w2E3";
    Write(part, "half a vid");
    EXPECT_FALSE(Files().IsFileDownloaded(url));

    // The next run's manager clears it away, and the file then arrives whole.
    Restart();
    // Asking for the instance also makes sure the new manager is up before the next line looks for
    // the part file.
    EXPECT_TRUE(FileManager::Instance().CurrentDownloads().empty());
    EXPECT_FALSE(fs::exists(part));
    Serve("/k/clip.mp4", "a whole video");
    Texts local;
    Files().GetVideo([&](const Texts& t) { local = t; }, nullptr, {}, {}, true, {url});
    ASSERT_TRUE(RunDownloads());
    // Video requests deliver a file URL to the stored copy, not the content as GetData does.
    EXPECT_EQ(local, Texts{"file://" + path.string()});
    EXPECT_EQ(ReadText(path), "a whole video");
}

// A kill in the middle of ReplaceStoredData: the next start keeps a whole set in the Data folder
// (the one in use, or the new one once the one in use had been moved aside) and clears what the
// replacement left beside it.
TEST_F(FileManagerTest, AReplacementOfTheDataFilesCutShortIsFinishedAtTheNextStart) {
    const fs::path save = game::VxUtilities::SavePath();
    const fs::path data = save / "Data";
    const fs::path next = save / FileManager::kNextDataFolder;
    const fs::path previous = save / FileManager::kPreviousDataFolder;
    const std::string url = "http://h/config/a.json";
    const std::string id = Files().GetFileId(url);
    // Saves through SaveJson under the URL's id, so that LoadJsonData can read the text back from
    // whichever folder ends up as Data.
    auto write = [&](const fs::path& folder, const char* text) { game::VxUtilities::SaveJson(text, id, folder, ".json"); };
    struct Case {
        const char* name;
        std::function<void()> leaveOnDisk;
        const char* kept;
    };
    // The cases follow the order of a replacement: write the new set beside Data, move Data aside,
    // move the new set in, delete the old one. As long as Data is present it wins; in the second
    // case it is missing, and the new set is taken rather than the one moved aside.
    const Case cases[] = {
        {"while the new set was written", [&] { write(data, "in use"); write(next, "new"); }, "in use"},
        {"between the two renames", [&] { write(previous, "in use"); write(next, "new"); }, "new"},
        {"before the old set was deleted", [&] { write(previous, "in use"); write(data, "new"); }, "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case leaves a Data folder behind, which would change the starting state of the next
        // one.
        for (const fs::path& folder : {data, next, previous}) fs::remove_all(folder);
        c.leaveOnDisk();
        Restart();
        // The bare call is needed: it brings up the manager, whose start does the recovery, before
        // the folders are inspected.
        Files();
        EXPECT_EQ(game::VxUtilities::LoadJsonData(id, data, ".json"), c.kept);
        EXPECT_FALSE(fs::exists(next));
        EXPECT_FALSE(fs::exists(previous));
    }
}

TEST_F(FileManagerTest, RemovingFilesAndFolders) {
    Serve("/r/a.json", "{}");
    Serve("/r/b.json", "{}");
    Outcome o;
    Fetch(o, {Url("/r/a.json"), Url("/r/b.json")});
    ASSERT_TRUE(RunDownloads());
    Files().RemoveFile(Url("/r/a.json"));
    EXPECT_FALSE(Files().IsFileDownloaded(Url("/r/a.json")));
    EXPECT_TRUE(Files().IsFileDownloaded(Url("/r/b.json")));
    // Removes the folder itself along with b.json, which the single removal above had left in
    // place.
    Files().RemoveFolder(EFileType::Data);
    EXPECT_FALSE(fs::exists(game::VxUtilities::SavePath() / "Data"));
}

}  // namespace
