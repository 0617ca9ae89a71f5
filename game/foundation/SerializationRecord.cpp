/*
 * Writes and reads records that frame a single value: both writers share the header code, and the
 * parser walks the same layout through a Reader. The Reader keeps a position and a failure flag.
 * Once a read has failed, later reads return zero or an empty span and the position stays put, so
 * the parser can read several fields in a row and test the flag afterwards.
 */
#include "game/foundation/SerializationRecord.h"

#include <limits>

namespace game {

namespace {

constexpr uint8_t kHeader = 0x00;
constexpr uint8_t kString = 0x06;
constexpr uint8_t kByteArray = 0x0F;
constexpr uint8_t kByteElement = 0x02;
constexpr uint8_t kEnd = 0x0B;

void PutInt32(std::vector<uint8_t>& out, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    // Shifting the unsigned form works on plain bits, so -1 comes out as four 0xFF bytes.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

void PutHeader(std::vector<uint8_t>& out) {
    out.push_back(kHeader);
    PutInt32(out, 1);
    PutInt32(out, -1);
    PutInt32(out, 1);
    PutInt32(out, 0);
}

// Reads forward through a byte span; any read past the end marks the reader as failed.
class Reader {
public:
    // Holds only a view: the bytes must outlive the Reader.
    explicit Reader(std::span<const uint8_t> bytes) : _bytes(bytes) {}

    bool Ok() const { return _ok; }
    size_t Position() const { return _pos; }

    uint8_t Byte() {
        if (!Need(1)) return 0;
        return _bytes[_pos++];
    }
    int32_t Int32() {
        if (!Need(4)) return 0;
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(_bytes[_pos++]) << (8 * i);
        return static_cast<int32_t>(u);
    }
    // A non-negative int32 in at most five 7-bit groups, low group first.
    int32_t VarInt() {
        uint32_t value = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const uint8_t b = Byte();
            if (!_ok) return 0;
            if (shift == 28 && (b & 0xF8) != 0) break;  // more than 32 bits, or a sixth group
            // For the bytes 0xAC, 0x02 this adds 0x2C (44), then 2 << 7 (256), giving 300.
            value |= static_cast<uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) {
                if (value > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) break;
                return static_cast<int32_t>(value);
            }
        }
        _ok = false;
        return 0;
    }
    std::span<const uint8_t> Take(int32_t count) {
        // Tested before the cast, which would turn a negative count into a huge one.
        if (count < 0) _ok = false;
        if (!_ok || !Need(static_cast<size_t>(count))) return {};
        auto s = _bytes.subspan(_pos, static_cast<size_t>(count));
        _pos += static_cast<size_t>(count);
        return s;
    }
    void Fail() { _ok = false; }

private:
    bool Need(size_t n) {
        // Compares with what is left instead of computing _pos + n, which could overflow; _pos
        // never passes the size, so the subtraction cannot wrap.
        if (_ok && _bytes.size() - _pos >= n) return true;
        _ok = false;
        return false;
    }
    std::span<const uint8_t> _bytes;
    size_t _pos = 0;
    bool _ok = true;
};

}  // namespace

std::vector<uint8_t> SerializationRecord::OfString(std::string_view text) {
    std::vector<uint8_t> out;
    // 28 is the most framing a string needs: 17 header bytes, 1 kind, 4 id, up to 5 length and 1
    // end.
    out.reserve(text.size() + 28);
    PutHeader(out);
    out.push_back(kString);
    PutInt32(out, 1);
    auto length = static_cast<uint32_t>(text.size());
    while (length >= 0x80) {
        // The cast keeps the low eight bits, and the top one is set to say that more groups
        // follow.
        out.push_back(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    out.push_back(static_cast<uint8_t>(length));
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(kEnd);
    return out;
}

std::vector<uint8_t> SerializationRecord::OfBytes(std::span<const uint8_t> bytes) {
    std::vector<uint8_t> out;
    out.reserve(bytes.size() + 28);
    PutHeader(out);
    out.push_back(kByteArray);
    PutInt32(out, 1);
    PutInt32(out, static_cast<int32_t>(bytes.size()));
    out.push_back(kByteElement);
    out.insert(out.end(), bytes.begin(), bytes.end());
    out.push_back(kEnd);
    return out;
}

std::optional<SerializationRecord::Read> SerializationRecord::Parse(std::span<const uint8_t> bytes) {
    Reader r(bytes);
    if (r.Byte() != kHeader) return std::nullopt;
    // Both ids are read only to move past them; their values are not checked.
    r.Int32();  // root id
    r.Int32();  // header id
    const int32_t major = r.Int32();
    const int32_t minor = r.Int32();
    if (!r.Ok() || major != 1 || minor != 0) return std::nullopt;

    Read result;
    const uint8_t kind = r.Byte();
    r.Int32();  // object id
    if (kind == kString) {
        const auto text = r.Take(r.VarInt());
        result.value = std::string(text.begin(), text.end());
    } else if (kind == kByteArray) {
        const int32_t count = r.Int32();
        if (r.Byte() != kByteElement) r.Fail();
        const auto data = r.Take(count);
        result.value = std::vector<uint8_t>(data.begin(), data.end());
    } else {
        return std::nullopt;
    }
    // A failed read gives 0, which is not the end byte, so a record cut short is refused here at
    // the latest.
    if (r.Byte() != kEnd || !r.Ok()) return std::nullopt;
    result.length = r.Position();
    return result;
}

}  // namespace game
