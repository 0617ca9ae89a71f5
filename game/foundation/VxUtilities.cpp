#include "game/foundation/VxUtilities.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "engine/util/Base64.h"
#include "engine/util/Digest.h"
#include "engine/util/Log.h"
#include "game/foundation/BaseSettings.h"

#include <optional>

namespace game {

namespace {

namespace fs = std::filesystem;
using engine::Files;
using engine::Log;
using engine::Prefs;

std::optional<ESaveTypes>& SaveTypeSlot() {
    static std::optional<ESaveTypes> type;
    return type;
}

std::function<void(VxUtilities::SaveStep)>& HookSlot() {
    static std::function<void(VxUtilities::SaveStep)> hook;
    return hook;
}

void Step(VxUtilities::SaveStep step) {
    if (HookSlot()) HookSlot()(step);
}

fs::path FilePath(std::string_view key, const fs::path& location, std::string_view extension) {
    const fs::path folder = location.empty() ? VxUtilities::SavePath() : location;
    return folder / (std::string(key) + std::string(extension));
}

fs::path KeptCopyPath(const fs::path& file) { return fs::path(file.string() + ".bak"); }

std::string DigestKey(std::string_view key) { return std::string(key) + "MD5"; }

// The extended attribute that carries a stored file's integrity record.
const std::string kRecordAttribute = "user.zarvo.integrity";

bool& RecordsInAttributes() {
    static bool inAttributes = true;
    return inAttributes;
}

// The first 48 bits of the record's SHA-256, read big-endian, in decimal.
std::string IdOfRecord(const std::vector<uint8_t>& record) {
    const engine::Sha256Digest sha = engine::Digest::Sha256(std::span<const uint8_t>(record));
    uint64_t id = 0;
    for (size_t i = 0; i < 6; ++i) id = (id << 8) | sha[i];
    return std::to_string(id);
}

std::string IdOfMd5(std::span<const uint8_t> bytes) {
    const engine::Md5Digest digest = engine::Digest::Md5(bytes);
    return VxUtilities::GetUniqueId(std::span<const uint8_t>(digest));
}

std::string TrimByteOrderMarks(std::string text) {
    static constexpr std::string_view kBom = "\xEF\xBB\xBF";
    size_t begin = 0;
    while (text.compare(begin, kBom.size(), kBom) == 0) begin += kBom.size();
    size_t end = text.size();
    while (end >= begin + kBom.size() && text.compare(end - kBom.size(), kBom.size(), kBom) == 0) end -= kBom.size();
    return text.substr(begin, end - begin);
}

// The JSON text of a stored file's bytes, and the bytes its integrity digest covers.
struct Decoded {
    std::string text;
    std::span<const uint8_t> covered;
};

std::optional<Decoded> Decode(std::span<const uint8_t> bytes, ESaveTypes type) {
    if (type == ESaveTypes::Readable) return Decoded{std::string(bytes.begin(), bytes.end()), bytes};
    if (type != ESaveTypes::Unreadable) return std::nullopt;

    const auto outer = SerializationRecord::Parse(bytes);
    if (!outer) return std::nullopt;
    const auto* b64 = std::get_if<std::string>(&outer->value);
    if (!b64) return std::nullopt;
    const auto inner = engine::Base64::Decode(*b64);
    if (!inner) return std::nullopt;
    const auto record = SerializationRecord::Parse(*inner);
    if (!record) return std::nullopt;
    auto* json = std::get_if<std::string>(&record->value);
    if (!json) return std::nullopt;
    return Decoded{std::move(*json), bytes.subspan(outer->length)};
}

// The text of a stored file when it decodes and matches the recorded digest.
std::optional<std::string> Verified(std::span<const uint8_t> bytes, ESaveTypes type, const std::string& recorded) {
    auto decoded = Decode(bytes, type);
    if (!decoded || IdOfMd5(decoded->covered) != recorded) return std::nullopt;
    return std::move(decoded->text);
}

[[noreturn]] void Fail(const std::string& what) { throw SaveError(what); }

}  // namespace

ESaveTypes VxUtilities::DataSaveType() {
    auto& slot = SaveTypeSlot();
    if (!slot) slot = BaseSettings::Instance().DataSaveType;
    return *slot;
}

void VxUtilities::SetDataSaveType(ESaveTypes type) { SaveTypeSlot() = type; }

fs::path VxUtilities::SavePath() { return engine::DataFolder::Path() / "Save"; }

void VxUtilities::SetSaveStepHook(std::function<void(SaveStep)> hook) { HookSlot() = std::move(hook); }

void VxUtilities::SetRecordsInAttributes(bool inAttributes) { RecordsInAttributes() = inAttributes; }

std::optional<std::string> VxUtilities::IntegrityRecordOf(std::span<const uint8_t> file, ESaveTypes type) {
    const auto decoded = Decode(file, type);
    if (!decoded) return std::nullopt;
    return IdOfMd5(decoded->covered);
}

std::string VxUtilities::SaveJson(std::string_view data, std::string_view key, const fs::path& location,
                                  std::string_view extension) {
    const ESaveTypes type = DataSaveType();
    if (type != ESaveTypes::Readable && type != ESaveTypes::Unreadable) return "";

    const fs::path path = FilePath(key, location, extension);
    if (auto status = Files::CreateFolders(path.parent_path()); !status) Fail(status.error);

    // The record as the disk holds it: that is what a start after a kill checks against.
    const std::string digestKey = DigestKey(key);
    const std::string recorded = Prefs::GetStoredString(digestKey);
    const auto previous = Files::ReadStateFile(path, kMaxFileBytes);

    std::vector<uint8_t> bytes;
    std::span<const uint8_t> covered;
    std::string result;
    if (type == ESaveTypes::Readable) {
        bytes.assign(data.begin(), data.end());
        covered = bytes;
        result = std::string(data);
    } else {
        result = engine::Base64::Encode(std::span<const uint8_t>(SerializationRecord::OfString(data)));
        bytes = SerializationRecord::OfString(result);
        const size_t recordLength = bytes.size();
        // The record goes over the start of the previous file, whose tail stays behind it.
        if (previous.ok && previous.value.size() > recordLength) {
            bytes.insert(bytes.end(), previous.value.begin() + static_cast<long>(recordLength), previous.value.end());
        }
        covered = std::span<const uint8_t>(bytes).subspan(recordLength);
    }
    const std::string digest = IdOfMd5(covered);
    const fs::path kept = KeptCopyPath(path);

    // The record goes with the file, in one rename and one flush: the file on disk is always a
    // whole one with its own record, old or new.
    if (RecordsInAttributes()) {
        const engine::FileAttribute record{kRecordAttribute, digest};
        engine::FileBatch batch;
        engine::FileStatus status = batch.Add(path, std::span<const uint8_t>(bytes), &record);
        if (status) {
            status = batch.Commit([](size_t) { Step(SaveStep::FileWritten); });
            if (!status) Fail(status.error);
            // What the preference store or a kept copy still say describes an older file.
            if (Files::ExistsAsEntry(kept)) Files::Delete(kept);
            Prefs::DeleteKey(digestKey);
            return result;
        }
        if (!status.unsupported) Fail(status.error);
        // This file system has no extended attributes: the preference store holds the record.
    }

    // The file that loads now stays loadable until the new one is recorded.
    bool keeping = false;
    if (!recorded.empty() && previous.ok && Verified(previous.value, type, recorded)) {
        if (auto status = Files::LinkOrCopy(path, kept, std::span<const uint8_t>(previous.value)); !status) Fail(status.error);
        keeping = true;
        Step(SaveStep::PreviousFileKept);
    } else if (const auto copy = Files::ReadStateFile(kept, kMaxFileBytes);
               !recorded.empty() && copy.ok && Verified(copy.value, type, recorded)) {
        keeping = true;  // an earlier save was cut short: its kept copy is still the one that loads
    } else if (Files::ExistsAsEntry(kept)) {
        // A copy that loads nothing must not outlive this save.
        if (auto status = Files::Delete(kept); !status) Fail(status.error);
    }

    const bool hadDigest = Prefs::HasKey(digestKey);
    const std::string digestBefore = Prefs::GetString(digestKey);
    Prefs::SetString(digestKey, digest);
    bool fileReplaced = false;
    engine::FileBatch batch;
    engine::FileStatus status = batch.Add(path, std::span<const uint8_t>(bytes));
    if (status) {
        status = Prefs::SaveWith(batch, [&](size_t i) {
            if (i == 0) {
                fileReplaced = true;
                Step(SaveStep::FileWritten);
            } else {
                Step(SaveStep::DigestRecorded);
            }
        });
    }
    if (!status) {
        // The old file is still in place: the record must go on naming it.
        if (!fileReplaced) {
            if (hadDigest) Prefs::SetString(digestKey, digestBefore);
            else Prefs::DeleteKey(digestKey);
        }
        Fail(status.error);
    }
    if (keeping) {
        if (auto removed = Files::Delete(kept); !removed) Log::Warning("The kept copy of the last save stays: {}", removed.error);
    }
    return result;
}

std::optional<std::string> VxUtilities::LoadJsonData(std::string_view key, const fs::path& location,
                                                     std::string_view extension) {
    const fs::path path = FilePath(key, location, extension);
    Log::Info("Save File Path: {}", path.string());

    const ESaveTypes type = DataSaveType();
    const std::string digestKey = DigestKey(key);

    // A missing file loads nothing, whatever copy may be beside it: deleting the save resets it.
    const auto file = Files::ReadStateFile(path, kMaxFileBytes);
    if (!file) {
        if (!file.notFound) Log::Error("Stored file refused: {}", file.error);
        return std::nullopt;
    }
    const fs::path kept = KeptCopyPath(path);
    // A file that carries its record is judged by it alone.
    if (const auto own = Files::ReadAttribute(path, kRecordAttribute); own.ok) {
        auto text = Verified(file.value, type, own.value);
        if (!text) return std::nullopt;
        if (Files::ExistsAsEntry(kept)) Files::Delete(kept);
        return TrimByteOrderMarks(std::move(*text));
    }

    if (!Prefs::HasKey(digestKey)) return std::nullopt;
    const std::string recorded = Prefs::GetString(digestKey);
    if (auto text = Verified(file.value, type, recorded)) {
        // A copy left by a save cut short after its record was in place.
        if (Files::ExistsAsEntry(kept)) Files::Delete(kept);
        return TrimByteOrderMarks(std::move(*text));
    }
    if (const auto copy = Files::ReadStateFile(kept, kMaxFileBytes); copy.ok) {
        if (auto text = Verified(copy.value, type, recorded)) {
            Log::Warning("The last save was cut short; loaded the one before it: {}", kept.string());
            return TrimByteOrderMarks(std::move(*text));
        }
    }
    return std::nullopt;
}

std::string VxUtilities::GetUniqueId(std::string_view text) {
    if (BaseSettings::Instance().FileNameSaveType == FileNameType::FileName) return std::string(text);
    return IdOfRecord(ObjectToByteArray(text));
}

std::string VxUtilities::GetUniqueId(std::span<const uint8_t> bytes) { return IdOfRecord(ObjectToByteArray(bytes)); }

std::vector<uint8_t> VxUtilities::ObjectToByteArray(std::string_view text) { return SerializationRecord::OfString(text); }

std::vector<uint8_t> VxUtilities::ObjectToByteArray(std::span<const uint8_t> bytes) {
    return SerializationRecord::OfBytes(bytes);
}

std::optional<RecordValue> VxUtilities::ByteArrayToObject(std::span<const uint8_t> bytes) {
    auto read = SerializationRecord::Parse(bytes);
    if (!read) return std::nullopt;
    return std::move(read->value);
}

}  // namespace game
