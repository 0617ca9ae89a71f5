/*
 * Works out by text alone, without disk or network, how a URL's file is named and which kind it
 * is. ParseUrlParts cuts the URL down to its last path segment, decodes and splits it, then looks
 * the format up in the FileTypeExtensions lists, so a new extension of a known kind needs an entry
 * there and nothing else here.
 */
#include "game/content/EFileType.h"

namespace game {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string DecodePercentEscapes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so a cut escape such as "a%2" is copied as it
        // stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = HexValue(text[i + 1]);
            const int lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                // "%41" gives 4 * 16 + 1 = 65, the letter A.
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

namespace {

bool ListHolds(std::string_view list, std::string_view extension) {
    while (!list.empty()) {
        const size_t bar = list.find('|');
        // Whole entries are compared, so ".mp" does not match ".mp4"; without a further bar,
        // substr takes the rest of the list.
        if (list.substr(0, bar) == extension) return true;
        if (bar == std::string_view::npos) break;
        list.remove_prefix(bar + 1);
    }
    return false;
}

}  // namespace

const char* ToString(EFileType type) {
    switch (type) {
        case EFileType::Video: return "Video";
        case EFileType::Audio: return "Audio";
        case EFileType::Image: return "Image";
        case EFileType::Data: return "Data";
        case EFileType::Invalid: return "Invalid";
    }
    return "Invalid";
}

const char* FileTypeExtensions(EFileType type) {
    switch (type) {
        case EFileType::Video: return ".avi|.mp4";
        case EFileType::Audio: return ".mp3";
        case EFileType::Image: return ".png|.jpg";
        case EFileType::Data: return ".json";
        case EFileType::Invalid: return "";
    }
    return "";
}

UrlParts ParseUrlParts(std::string_view url) {
    // The path ends where the query or the fragment starts.
    url = url.substr(0, url.find_first_of("?#"));
    const size_t scheme = url.find("://");
    if (scheme != std::string_view::npos) {
        // The authority is not part of the path: "http://host" has no last segment.
        const size_t pathStart = url.find('/', scheme + 3);
        url = pathStart == std::string_view::npos ? std::string_view{} : url.substr(pathStart);
    }
    const size_t slash = url.rfind('/');
    // Decoding comes after the cut, so an escaped slash does not split the path: "a%2Fb.png" gives
    // the name "a/b", which a caller must check before using it as a file name.
    const std::string segment = DecodePercentEscapes(slash == std::string_view::npos ? url : url.substr(slash + 1));

    UrlParts parts;
    const size_t dot = segment.find('.');
    parts.FileName = segment.substr(0, dot);
    if (dot == std::string::npos) return parts;
    parts.FileFormat = segment.substr(dot + 1);
    const std::string extension = "." + parts.FileFormat;
    for (EFileType type : {EFileType::Video, EFileType::Audio, EFileType::Image, EFileType::Data}) {
        if (ListHolds(FileTypeExtensions(type), extension)) {
            parts.Type = type;
            break;
        }
    }
    return parts;
}

}  // namespace game
