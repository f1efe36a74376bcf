// Whole files read into memory, for the tools and the tests.
#include "TextFile.h"

#include <fstream>
#include <sstream>

namespace rk {

bool ReadWholeFile(const std::string& path, std::string& out) {
    out.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return false;
    out = text.str();
    return true;
}

std::string ReadWholeFile(const std::string& path) {
    std::string out;
    ReadWholeFile(path, out);
    return out;
}

} // namespace rk
