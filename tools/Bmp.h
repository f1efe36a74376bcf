// Windows bitmap files for the window-free tools: read into and write from a Bitmap.
#pragma once

#include "FileAccess.h"
#include "Presentation.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rk {

// Reads a Windows bitmap file of any size with the game's decoder
// (ReadBitmapPicture). Returns false and sets `error`, naming the file, when
// it is missing, not a regular file, not a bitmap or damaged.
bool ReadBmp(const std::string& path, Picture& out, std::string& error);

// The bytes of a 24-bit Windows bitmap file holding the picture.
std::vector<std::uint8_t> EncodeBmp(const Picture& picture);

// Writes a 24-bit Windows bitmap, whole or not at all (FileAccess.h).
FileStatus WriteBmp(const std::string& path, const Picture& picture);

// Loads a bitmap file the way the game does (ReadBitmapFile): the picture cut
// or extended (with black) to 360 x 240 at the right and bottom. The error
// names the file.
bool LoadScreenBitmap(const std::string& path, Bitmap& out, std::string& error);

// Writes a 360 x 240 bitmap as a 24-bit Windows bitmap file, whole or not at all.
FileStatus WriteScreenBitmap(const std::string& path, const Bitmap& bitmap);

} // namespace rk
