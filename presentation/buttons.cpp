// The pictures of the menu panel's buttons, drawn pixel by pixel for every front end.
#include "Presentation.h"

#include <string_view>

namespace rk {

namespace {

using Rows = std::array<std::string_view, ButtonPictureSize>;

// One character per pixel; the colours are in PixelColour.
constexpr Rows PlayRows = {
    "kkkkkkkkkkkkkkkk", //
    "kwwkkwwkkwwkkwwk", //
    "kkkkkkkkkkkkkkkk", //
    "kccccccccrrcccck", //
    "kccccccccrrcccck", //
    "kcccccrrrrrrcrck", //
    "kccccrcccrrrrcck", //
    "kcccccccrrrcccck", //
    "kcccccccrrrcccck", //
    "kccccccrrccrrcck", //
    "kcccccrrccccrrck", //
    "kccccrrcccccccrk", //
    "kcccccccccccccck", //
    "kkkkkkkkkkkkkkkk", //
    "kwwkkwwkkwwkkwwk", //
    "kkkkkkkkkkkkkkkk", //
};

// Same scheme as PlayRows; '.' has no case in PixelColour, so it comes out transparent.
constexpr Rows HelpRows = {
    ".....oooooo.....", //
    "....oyyyyyyo....", //
    "....oyyooyyo....", //
    ".....oo.oyyo....", //
    "......ooyyo.....", //
    "......oyyo......", //
    ".......oo.......", //
    "................", //
    "......oyyo......", //
    ".bbbbb.oo.bbbbb.", //
    "bwwwwwbbbbwwwwwb", //
    "bwkkkwwbbwwkkkwb", //
    "bwwwwwwbbwwwwwwb", //
    "bwkkkkwbbwkkkkwb", //
    "bwwwwwwbbwwwwwwb", //
    "bbbbbbbbbbbbbbbb", //
};

constexpr Rows EraserRows = {
    "................", //
    "................", //
    "................", //
    "........kkkkkkkk", //
    ".......kppppppkk", //
    "......kppppppkbk", //
    ".....kppppppkbbk", //
    "....kppppppkbbk.", //
    "...kppppppkbbk..", //
    "..kkkkkkkkbbk...", //
    "..kbbbbbbkbk....", //
    "..kbbbbbbkk.....", //
    "..kkkkkkkk......", //
    "................", //
    "................", //
    "................", //
};

// True only when each row is exactly ButtonPictureSize characters; the number of rows is already
// fixed by the Rows type.
constexpr bool AllRowsFull(const Rows& rows) {
    for (std::string_view row : rows)
        if (row.size() != ButtonPictureSize) return false;
    return true;
}
// Checked at compile time so that rows[y][x] in DrawButtonPicture never reads past the end of a
// short row.
static_assert(AllRowsFull(PlayRows) && AllRowsFull(HelpRows) && AllRowsFull(EraserRows));

constexpr std::uint32_t Opaque(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    // Alpha goes in the top byte, then red, green and blue; the alpha byte makes every result
    // nonzero, which leaves 0 free to mean transparent.
    return 0xff000000u | r << 16 | g << 8 | b;
}

// Any character without a case, such as '.', maps to 0.
std::uint32_t PixelColour(char c) {
    switch (c) {
    case 'k':
        return Opaque(40, 40, 40); // film and outlines
    case 'w':
        return Opaque(240, 240, 240); // film holes, paper
    case 'c':
        return Opaque(200, 225, 240); // the picture on the film
    case 'r':
        return Opaque(210, 20, 20); // the running figure
    case 'y':
        return Opaque(255, 220, 0); // the question mark
    case 'o':
        return Opaque(150, 110, 0); // its outline
    case 'b':
        return Opaque(30, 60, 150); // book cover, eraser sleeve
    case 'p':
        return Opaque(240, 140, 160); // eraser rubber
    default:
        return 0; // transparent
    }
}

// ButtonPicture::Eraser and any value outside the three listed ones both fall through to
// EraserRows.
const Rows& RowsOf(ButtonPicture picture) {
    switch (picture) {
    case ButtonPicture::Play:
        return PlayRows;
    case ButtonPicture::Help:
        return HelpRows;
    case ButtonPicture::Eraser:
        break;
    }
    return EraserRows;
}

} // namespace

// Fills pixels row by row at index y * ButtonPictureSize + x, overwriting every entry, transparent
// ones included.
void DrawButtonPicture(ButtonPicture picture, bool greyed, ButtonPixels& pixels) {
    const Rows& rows = RowsOf(picture);
    for (int y = 0; y < ButtonPictureSize; ++y)
        for (int x = 0; x < ButtonPictureSize; ++x) {
            std::uint32_t p = PixelColour(rows[y][x]);
            // Transparent pixels stay 0 even when greyed.
            if (greyed && p != 0) {
                // A light grey of the picture's brightness, as disabled buttons look.
                const std::uint32_t r = p >> 16 & 0xff, g = p >> 8 & 0xff, b = p & 0xff;
                // The weights 11, 16 and 5 sum to 32, so the brightness stays in 0..255 and the
                // grey lands in 110..220. For yellow (255, 220, 0): 6325 / 32 = 197, then 197 *
                // 110 / 255 = 84, giving a grey of 194.
                const std::uint32_t grey = 110 + (r * 11 + g * 16 + b * 5) / 32 * 110 / 255;
                p = Opaque(grey, grey, grey);
            }
            pixels[static_cast<std::size_t>(y * ButtonPictureSize + x)] = p;
        }
}

} // namespace rk
