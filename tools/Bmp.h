// Windows bitmap files for the window-free tools: read into and write from a Bitmap.
#pragma once

#include "Presentation.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rk {

// A picture of any size, 0xffRRGGBB pixels, rows top to bottom.
struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
};

// Reads an uncompressed Windows bitmap of 1, 4, 8, 24 or 32 bits per pixel.
// Returns false and sets `error` when the file is missing or not such a bitmap.
bool ReadBmp(const std::string& path, Picture& out, std::string& error);

// The bytes of a 24-bit Windows bitmap file holding the picture.
std::vector<std::uint8_t> EncodeBmp(const Picture& picture);

// Writes a 24-bit Windows bitmap. Returns false when the file cannot be written.
bool WriteBmp(const std::string& path, const Picture& picture);

// Loads a bitmap file the way the game does: the picture cut or extended (with
// black) to 360 x 240 at the right and bottom.
bool LoadScreenBitmap(const std::string& path, Bitmap& out, std::string& error);

// Writes a 360 x 240 bitmap as a 24-bit Windows bitmap file.
bool WriteScreenBitmap(const std::string& path, const Bitmap& bitmap);

} // namespace rk
