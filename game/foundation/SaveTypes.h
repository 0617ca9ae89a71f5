#pragma once
// How stored JSON files are encoded, and how cache file names are made. Both are settings
// (BaseSettings) that the file primitives (VxUtilities) follow.

namespace game {

// Readable: the JSON text as it is. Unreadable: the text wrapped in two serialization records
// with Base64 between them (see SerializationRecord.h and VxUtilities.h).
enum class ESaveTypes { Readable = 0, Unreadable = 1 };

// GUID: file ids are numbers derived from a digest of the text. FileName: a text is its own id.
enum class FileNameType { GUID = 0, FileName = 1 };

}  // namespace game
