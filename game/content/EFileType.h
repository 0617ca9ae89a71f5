#pragma once
// The kinds of file the download cache knows, chosen from a URL's file format, and the parts of
// a URL the cache names its files by.
//
// A URL's last path segment (query and fragment left out, percent-escapes decoded) is split at
// its first ".": the piece before is the file name, the piece after the file format
// ("tar.gz" for a.tar.gz). The kind is the first whose extension list holds "." + format,
// exactly and case-sensitively: "a.PNG" and "a.v2.png" are `Invalid`, and so is any URL whose
// format is not one of the listed extensions, so a kind other than `Invalid` always comes with
// a format that is a plain, known extension.

#include <string>
#include <string_view>

namespace game {

enum class EFileType { Video = 0, Audio = 1, Image = 2, Data = 3, Invalid = 4 };

// "Video", "Audio", "Image", "Data", "Invalid": also the cache folder of the kind.
const char* ToString(EFileType type);
// ".avi|.mp4", ".mp3", ".png|.jpg", ".json"; "" for Invalid.
const char* FileTypeExtensions(EFileType type);

struct UrlParts {
    std::string FileName;    // before the first "." of the last segment
    std::string FileFormat;  // after it; "" when the segment has no "."
    EFileType Type = EFileType::Invalid;
};

UrlParts ParseUrlParts(std::string_view url);

// The text with every "%XX" escape replaced by its byte; other text as it is.
std::string DecodePercentEscapes(std::string_view text);

}  // namespace game
