// rokkadu-art: draws the tile sheet and the title picture, and fills the
// help page's pictures in from the sheet.
//
//   rokkadu-art OUTDIR                 writes OUTDIR/RKICONS.BMP and OUTDIR/RKPICT.BMP
//   rokkadu-art --page PAGE SHEET OUT [LEVELSOURCE...]
//                                      copies PAGE to OUT with every
//                                      {{image:NAME}} replaced by a data: URI of
//                                      that cell image cut from SHEET, and the
//                                      list of levels filled in from the
//                                      sources LEVELnn.txt
#include "Artwork.h"
#include "Bmp.h"
#include "HelpPage.h"
#include "TextFile.h"

#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

namespace {

using rk::Picture;

std::string Base64(const std::vector<std::uint8_t>& data) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < data.size(); i += 3) {
        const std::uint32_t v = (data[i] << 16) | ((i + 1 < data.size() ? data[i + 1] : 0) << 8) |
                                (i + 2 < data.size() ? data[i + 2] : 0);
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += i + 1 < data.size() ? abc[(v >> 6) & 63] : '=';
        out += i + 2 < data.size() ? abc[v & 63] : '=';
    }
    return out;
}

// The data: URI of the square of `size` pixels at (x, y) of the sheet.
std::string ImageUri(const Picture& sheet, int x, int y, int size) {
    Picture cut;
    cut.Width = cut.Height = size;
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i)
            cut.Pixels.push_back(
                sheet.Pixels[static_cast<std::size_t>(y + j) * sheet.Width + x + i]);
    return "data:image/bmp;base64," + Base64(rk::EncodeBmp(cut));
}

int WritePictures(const std::string& dir) {
    const std::string sheetPath = dir + "/RKICONS.BMP";
    const std::string titlePath = dir + "/RKPICT.BMP";
    rk::FileStatus status = rk::WriteBmp(sheetPath, rk::art::DrawTileSheet());
    if (!status) {
        std::cerr << "rokkadu-art: " << rk::DescribeFileStatus(sheetPath, status) << "\n";
        return 1;
    }
    status = rk::WriteBmp(titlePath, rk::art::DrawTitlePicture());
    if (!status) {
        std::cerr << "rokkadu-art: " << rk::DescribeFileStatus(titlePath, status) << "\n";
        return 1;
    }
    return 0;
}

int FillPage(const std::string& pagePath, const std::string& sheetPath, const std::string& outPath,
             const std::vector<std::string>& levelSources) {
    std::string page;
    std::string error;
    if (!rk::ReadWholeFile(pagePath, rk::FileKind::Document, page, error)) {
        std::cerr << "rokkadu-art: " << error << "\n";
        return 1;
    }
    // A page that lists the levels without any to list is a build that
    // forgot to pass them, not a game without levels.
    if (levelSources.empty() && page.find("{{level") != std::string::npos) {
        std::cerr << "rokkadu-art: " << pagePath << " lists the levels: name their sources\n";
        return 1;
    }
    std::vector<rk::art::ListedLevel> levels;
    std::string levelError;
    if (!rk::art::ReadLevelTitles(levelSources, levels, levelError)) {
        std::cerr << "rokkadu-art: " << levelError << "\n";
        return 1;
    }
    rk::art::FillLevelList(page, levels);
    Picture sheet;
    if (!rk::ReadBmp(sheetPath, sheet, error) || sheet.Width < 192 || sheet.Height < 192) {
        std::cerr << "rokkadu-art: " << (error.empty() ? sheetPath + " is too small" : error)
                  << "\n";
        return 1;
    }
    const std::string open = "{{image:";
    for (std::size_t at = page.find(open); at != std::string::npos; at = page.find(open, at)) {
        const std::size_t end = page.find("}}", at);
        const std::string name = page.substr(at + open.size(), end - at - open.size());
        const rk::art::SheetImage* found = nullptr;
        for (const auto& image : rk::art::HelpImages())
            if (image.Name == name) found = &image;
        if (end == std::string::npos || !found) {
            std::cerr << "rokkadu-art: " << pagePath << ": unknown picture " << name << "\n";
            return 1;
        }
        const std::string uri = ImageUri(sheet, found->X, found->Y, found->Size);
        page.replace(at, end + 2 - at, uri);
        at += uri.size();
    }
    if (!rk::WriteWholeFile(outPath, page, error)) {
        std::cerr << "rokkadu-art: " << error << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2) return WritePictures(argv[1]);
    if (argc >= 5 && std::string(argv[1]) == "--page")
        return FillPage(argv[2], argv[3], argv[4], std::vector<std::string>(argv + 5, argv + argc));
    std::cerr << "usage: rokkadu-art OUTDIR\n"
                 "       rokkadu-art --page PAGE SHEET OUT [LEVELSOURCE...]\n";
    return 2;
}
