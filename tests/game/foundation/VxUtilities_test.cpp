/*
 * Follows saves through VxUtilities from JSON text to the file on disk and back, together with the
 * integrity record that decides whether a file loads. In Readable mode the file is the text itself
 * and the record covers all its bytes. In Unreadable mode the text is wrapped twice in a binary
 * record, with Base64 between, and the integrity record covers only the bytes after the outer one.
 * New saves keep the integrity record in a file attribute; when an older file has it in the
 * preference store, loading accepts it from there.
 */
#include "game/foundation/VxUtilities.h"

#include "engine/util/Base64.h"
#include "engine/util/Digest.h"
#include "game/foundation/JsonText.h"
#include "tests/game/foundation/FoundationFixture.h"

#include <gtest/gtest.h>

namespace {

using foundation_test::Bytes;
using foundation_test::FromHex;
using game::ESaveTypes;
using game::SerializationRecord;
using game::VxUtilities;
namespace fs = std::filesystem;

class VxUtilitiesTest : public foundation_test::FoundationFixture {
protected:
    // The integrity record that the plain algorithm stores for these covered bytes.
    static std::string DigestOf(std::string_view covered) {
        const auto md5 = engine::Digest::Md5(covered);
        // The overload for bytes gives a number whatever FileNameSaveType says, while the one for
        // text follows that setting, so integrity records do not change with the naming mode.
        return VxUtilities::GetUniqueId(std::span<const uint8_t>(md5));
    }
    // The integrity record the file carries.
    static std::string RecordOf(const fs::path& file) { return engine::Files::ReadAttribute(file, "user.zarvo.integrity").value; }
};

TEST_F(VxUtilitiesTest, UniqueIdIsTheDecimalOfTheFirstSixDigestBytes) {
    EXPECT_EQ(VxUtilities::GetUniqueId("abc"), "95118687074636");
    EXPECT_EQ(VxUtilities::GetUniqueId("VeltraData"), "235888371481906");
    EXPECT_EQ(VxUtilities::GetUniqueId("https://example.com/config/main.json"), "98958532366569");
    EXPECT_EQ(DigestOf("{\"a\":1}"), "211913037138356");
    EXPECT_EQ(DigestOf(""), "235762675583183");

    // Texts name themselves in FileName mode; digests are still numbers.
    game::ZarvoSettings named = game::ZarvoSettings::FromJson(R"({"FileNameSaveType": "FileName"})");
    // GetUniqueId consults this shared settings instance, so the replacement takes effect from the
    // next call.
    game::ZarvoSettings::SetInstance(named);
    EXPECT_EQ(VxUtilities::GetUniqueId("abc"), "abc");
    EXPECT_EQ(DigestOf(""), "235762675583183");
}

TEST_F(VxUtilitiesTest, ReadableSaveIsTheTextAndItsDigest) {
    const std::string json = "{\"Name\":\"Zoë\",\"Coins\":12}";
    EXPECT_EQ(VxUtilities::SaveJson(json, "VeltraData"), json);
    EXPECT_EQ(ReadText(SaveFile()), json);
    EXPECT_EQ(RecordOf(SaveFile()), DigestOf(json));
    EXPECT_FALSE(engine::Prefs::HasKey("VeltraDataMD5")) << "the file carries its record";
    EXPECT_EQ(VxUtilities::LoadJsonData("VeltraData"), json);
    EXPECT_TRUE(Logs().Contains("Save File Path: " + SaveFile().string()));
    using Record = std::map<std::string, nlohmann::json>;
    // The typed load also parses the text; an object that cannot convert to the requested type, or
    // a file that does not exist, gives an empty optional and no exception.
    EXPECT_EQ(VxUtilities::LoadJsonData<Record>("VeltraData")->at("Coins"), 12);
    EXPECT_FALSE(VxUtilities::LoadJsonData<std::vector<int>>("VeltraData").has_value());
    EXPECT_FALSE(VxUtilities::LoadJsonData<Record>("NoSuchFile").has_value());

    // Other locations and extensions; the folder is created.
    const fs::path folder = VxUtilities::SavePath() / "Data";
    VxUtilities::SaveJson("[1]", "123", folder, ".json");
    EXPECT_EQ(ReadText(folder / "123.json"), "[1]");
    EXPECT_EQ(VxUtilities::LoadJsonData("123", folder, ".json"), "[1]");
}

TEST_F(VxUtilitiesTest, UnreadableSaveIsTheDoubleRecordByteForByte) {
    VxUtilities::SetDataSaveType(ESaveTypes::Unreadable);
    const std::string b = VxUtilities::SaveJson("{\"a\":1}", "VeltraData");
    // SaveJson returns the Base64 text of the inner record, not the JSON. Seven characters of JSON
    // make a record of 22 + 1 + 7 + 1 = 31 bytes, which is 44 Base64 characters, the 2c in the
    // file below.
    EXPECT_EQ(b, "AAEAAAD/////AQAAAAAAAAAGAQAAAAd7ImEiOjF9Cw==");
    EXPECT_EQ(ReadAll(SaveFile()),
              FromHex("0001000000ffffffff010000000000000006010000002c414145414141442f2f2f2f2f4151414141414141414141474151"
                      "414141416437496d45694f6a463943773d3d0b"));
    // The outer record fills the file exactly, so the covered part is empty.
    EXPECT_EQ(RecordOf(SaveFile()), DigestOf(""));
    EXPECT_EQ(VxUtilities::LoadJsonData("VeltraData"), "{\"a\":1}");
}

TEST_F(VxUtilitiesTest, ShorterUnreadableSaveLeavesTheOldTailBehind) {
    VxUtilities::SetDataSaveType(ESaveTypes::Unreadable);
    const std::string longJson = "{\"text\":\"" + std::string(200, 'L') + "\"}";
    VxUtilities::SaveJson(longJson, "VeltraData");
    const auto before = ReadAll(SaveFile());

    VxUtilities::SaveJson("{}", "VeltraData");
    const auto after = ReadAll(SaveFile());
    const auto record = SerializationRecord::OfString(engine::Base64::Encode(
        std::span<const uint8_t>(SerializationRecord::OfString("{}"))));
    // Saving overwrites from the start without truncating. The long text of 211 characters gives a
    // file of 341 bytes; the new record for {} takes 60 of them, and the other 281 stay as they
    // were.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(std::equal(record.begin(), record.end(), after.begin()));
    EXPECT_TRUE(std::equal(before.begin() + static_cast<long>(record.size()), before.end(),
                           after.begin() + static_cast<long>(record.size())));
    const std::string tail(after.begin() + static_cast<long>(record.size()), after.end());
    // The integrity record has to be taken over the leftover bytes in the final file; computed as
    // if the file ended with the new record, it would not match on loading.
    EXPECT_EQ(RecordOf(SaveFile()), DigestOf(tail));
    EXPECT_EQ(VxUtilities::LoadJsonData("VeltraData"), "{}");
}

// Files and integrity records laid down by hand exactly as the plain algorithm writes them: what
// an earlier version of the game left on a device.
TEST_F(VxUtilitiesTest, FilesOfTheEarlierVersionLoad) {
    // Readable, with byte-order marks that the loader trims.
    const std::string text = "\xEF\xBB\xBF{\"a\":1}\xEF\xBB\xBF";
    Write(SaveFile(), text);
    // The record covers the raw bytes, marks included, so the loader must check it before
    // trimming. The preference key is the save's name followed by MD5.
    engine::Prefs::SetString("VeltraDataMD5", DigestOf(text));
    EXPECT_EQ(VxUtilities::LoadJsonData("VeltraData"), "{\"a\":1}");

    // Unreadable, with the tail of a longer file before it.
    VxUtilities::SetDataSaveType(ESaveTypes::Unreadable);
    auto bytes = FromHex("0001000000ffffffff010000000000000006010000002c414145414141442f2f2f2f2f415141414141414141414147415141"
                         "4141416437496d45694f6a463943773d3d0b");
    const std::string tail = "AAAA==\x0b";
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    Write(SaveFile(), bytes);
    // Only the seven tail bytes are covered, not the record in front of them.
    engine::Prefs::SetString("VeltraDataMD5", DigestOf(tail));
    EXPECT_EQ(VxUtilities::LoadJsonData("VeltraData"), "{\"a\":1}");
}

TEST_F(VxUtilitiesTest, FilesThatDoNotLoad) {
    struct Case {
        const char* what;
        ESaveTypes type;
        std::vector<uint8_t> file;  // empty: no file
        bool record;                // an integrity record exists
        std::string covered;        // what the record is the digest of
    };
    const auto good = FromHex("0001000000ffffffff010000000000000006010000002c414145414141442f2f2f2f2f415141414141414141414147"
                              "4151414141416437496d45694f6a463943773d3d0b");
    auto badBase64 = good;
    // Offset 30 falls inside the Base64 text, which starts at 23, so the outer record still parses
    // and decoding is the step that fails.
    badBase64[30] = '*';
    const auto innerNotString = SerializationRecord::OfString(engine::Base64::Encode(std::span<const uint8_t>(
        SerializationRecord::OfBytes(std::span<const uint8_t>(Bytes("{}"))))));
    // The cut, Base64 and inner record rows carry the digest of an empty tail, so the broken
    // format has to cause the refusal. In the last row the file itself is well formed and only the
    // digest disagrees. A file written Unreadable fails in Readable mode because there the whole
    // file is covered.
    const Case cases[] = {
        {"no file", ESaveTypes::Readable, {}, true, ""},
        {"no integrity record", ESaveTypes::Readable, Bytes("{}"), false, "{}"},
        {"edited by hand", ESaveTypes::Readable, Bytes("{\"Coins\":99999}"), true, "{\"Coins\":12}"},
        {"written Readable, read Unreadable", ESaveTypes::Unreadable, Bytes("{}"), true, "{}"},
        {"written Unreadable, read Readable", ESaveTypes::Readable, good, true, ""},
        {"cut short", ESaveTypes::Unreadable, std::vector<uint8_t>(good.begin(), good.end() - 5), true, ""},
        {"bad Base64", ESaveTypes::Unreadable, badBase64, true, ""},
        {"inner record not a text", ESaveTypes::Unreadable, innerNotString, true, ""},
        {"tail changed", ESaveTypes::Unreadable, good, true, "old tail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // File and preferences are cleared for each row; otherwise a file or record left by the
        // previous row could decide this one.
        engine::Files::Delete(SaveFile());
        engine::Prefs::DeleteAll();
        VxUtilities::SetDataSaveType(c.type);
        if (!c.file.empty()) Write(SaveFile(), c.file);
        if (c.record) engine::Prefs::SetString("VeltraDataMD5", DigestOf(c.covered));
        EXPECT_FALSE(VxUtilities::LoadJsonData("VeltraData").has_value());
    }
}

// A file saved by an earlier version (its record in the preference store) loads, and the first
// save after it moves the record into the file; a file edited since, record and all, does not.
TEST_F(VxUtilitiesTest, TheRecordMovesIntoTheFileAtTheFirstSave) {
    Write(SaveFile(), "{\"v\":1}");
    engine::Prefs::SetString("VeltraDataMD5", DigestOf("{\"v\":1}"));
    EXPECT_EQ(VxUtilities::LoadJsonData("VeltraData"), "{\"v\":1}");
    VxUtilities::SaveJson("{\"v\":2}", "VeltraData");
    // The old key has to go once the file carries its own record, so that one record remains for
    // the save.
    EXPECT_FALSE(engine::Prefs::HasKey("VeltraDataMD5"));
    EXPECT_EQ(VxUtilities::LoadJsonData("VeltraData"), "{\"v\":2}");

    // Edited in place: the file keeps its attribute, which no longer matches.
    std::fstream(SaveFile(), std::ios::in | std::ios::out | std::ios::binary).write("{\"v\":3}", 7);
    // Both texts are seven bytes long and the stream opens without truncating, so only the digit
    // differs. The attribute still holds the digest for version 2, and it must cause a refusal.
    EXPECT_FALSE(VxUtilities::LoadJsonData("VeltraData").has_value());
}

TEST_F(VxUtilitiesTest, WriteFailuresReachTheCallerAndKeepThePreviousSave) {
    VxUtilities::SaveJson("{\"v\":1}", "VeltraData");
    // The save's folder turns into a file: nothing can be written there any more.
    const fs::path blocked = VxUtilities::SavePath() / "Blocked";
    Write(blocked, "not a folder");
    // The path given as the folder is a regular file, so it can neither be created nor hold a
    // save, and the failure surfaces as SaveError.
    EXPECT_THROW(VxUtilities::SaveJson("{}", "VeltraData", blocked), game::SaveError);
    // Both saves share the name VeltraData and differ only in folder, so the failed one must leave
    // the first file and its integrity record untouched.
    EXPECT_EQ(VxUtilities::LoadJsonData("VeltraData"), "{\"v\":1}");
}

}  // namespace
