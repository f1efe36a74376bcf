// rokkadu-levels: turns level sources into the level files the game reads,
// and keeps the checks, the summary table and the signature of the levels.
//
//   rokkadu-levels SOURCE LEVELFILE
//   rokkadu-levels --check SOURCE...
//   rokkadu-levels --lengths NODES SOURCE...
//   rokkadu-levels --table DOCUMENT SOURCE...
//   rokkadu-levels --signature SOURCE...
//   rokkadu-levels --prove CACHE SOURCE...
//   rokkadu-levels --figures SOURCE...
//
// The first form checks SOURCE (its cave's shape and LevelFaults) and writes
// the cave as LEVELFILE; any fault stops the build with a message naming the
// source. --check lists the faults of every source and what the checks over
// the set find, each as an error (enforced) or a note (reported);
// --lengths searches each solution for a shorter one within NODES states;
// --table rewrites the summary table in DOCUMENT; --signature prints the
// signature of the solutions; --prove runs the long searches CACHE does not
// hold yet and writes it anew; --figures prints what each solution does.
//
// --check, --table and --figures read the cached searches from
// levels.proofs and --check the checks' modes from level-checks.txt, both in
// the folder above the first source's (data/ for data/levels/LEVEL01.txt).
#include "CaveText.h"
#include "ContentChecks.h"
#include "LevelChecks.h"
#include "TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <vector>

namespace {

constexpr const char* Usage = "usage: rokkadu-levels SOURCE LEVELFILE\n"
                              "       rokkadu-levels --check SOURCE...\n"
                              "       rokkadu-levels --lengths NODES SOURCE...\n"
                              "       rokkadu-levels --table DOCUMENT SOURCE...\n"
                              "       rokkadu-levels --signature SOURCE...\n"
                              "       rokkadu-levels --prove CACHE SOURCE...\n"
                              "       rokkadu-levels --figures SOURCE...\n";

int UsageError() {
    std::cerr << Usage;
    return 2;
}

bool LoadAll(char** first, char** last, std::vector<rk::ShippedLevel>& levels) {
    for (char** p = first; p != last; ++p) {
        auto level = std::make_unique<rk::ShippedLevel>();
        std::string error;
        if (!rk::LoadShippedLevel(*p, *level, error)) {
            std::cerr << error << "\n";
            return false;
        }
        levels.push_back(*level);
    }
    return true;
}

// The file `name` in the folder above the one that holds `source`.
std::string BesideLevels(const std::string& source, const std::string& name) {
    const auto slash = source.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : source.substr(0, slash);
    return folder + "/../" + name;
}

// Reads the cached searches; a missing file is an empty cache.
bool LoadCache(const std::string& path, rk::ProofCache& cache) {
    std::string text, error;
    if (!rk::ReadWholeFile(path, text)) return true;
    if (!cache.Read(text, error)) {
        std::cerr << path << ": " << error << "\n";
        return false;
    }
    return true;
}

// Writes `text` to `path` whole or not at all: a temporary file beside it,
// synced, then renamed over it.
bool WriteWhole(const std::string& path, const std::string& text) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += std::size_t(n);
    }
    const bool good = done == text.size() && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !good || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

int Compile(const std::string& sourcePath, const std::string& outPath) {
    auto level = std::make_unique<rk::ShippedLevel>();
    std::string error;
    if (!rk::LoadShippedLevel(sourcePath, *level, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    const std::vector<std::string> faults = rk::LevelFaults(*level);
    for (const std::string& fault : faults)
        std::cerr << sourcePath << ": " << fault << "\n";
    if (!faults.empty()) return 1;
    if (!rk::WriteLevelFile(outPath, level->Map)) {
        std::cerr << outPath << ": cannot write\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return UsageError();
    const std::string mode = argv[1];
    std::vector<rk::ShippedLevel> levels;
    if (mode == "--check") {
        if (argc < 3) return UsageError();
        if (!LoadAll(argv + 2, argv + argc, levels)) return 1;
        int faulty = 0;
        for (const rk::ShippedLevel& level : levels) {
            const std::vector<std::string> faults = rk::LevelFaults(level);
            for (const std::string& fault : faults)
                std::cout << level.Name << ": " << fault << "\n";
            faulty += !faults.empty();
        }
        rk::ProofCache cache;
        rk::CheckModes modes;
        std::string text, error;
        const std::string modesPath = BesideLevels(argv[2], "level-checks.txt");
        if (!LoadCache(BesideLevels(argv[2], "levels.proofs"), cache)) return 1;
        if (rk::ReadWholeFile(modesPath, text) && !rk::ReadCheckModes(text, modes, error)) {
            std::cerr << modesPath << ": " << error << "\n";
            return 1;
        }
        for (const rk::Finding& f : rk::ContentFindings(levels, cache)) {
            const bool enforced = modes.IsEnforced(f.Check);
            std::cout << (f.Level.empty() ? "all levels" : f.Level) << ": "
                      << (enforced ? "" : "note: ") << f.Text << " ["
                      << rk::ContentCheckName(f.Check) << "]\n";
            faulty += enforced;
        }
        return faulty ? 1 : 0;
    }
    if (mode == "--lengths") {
        long budget = 0;
        const std::string number = argc > 2 ? argv[2] : "";
        const auto [end, ec] =
            std::from_chars(number.data(), number.data() + number.size(), budget);
        if (argc < 4 || number.empty() || ec != std::errc{} ||
            end != number.data() + number.size() || budget < 1)
            return UsageError();
        if (!LoadAll(argv + 3, argv + argc, levels)) return 1;
        int longer = 0; // longer than the allowance and not hand-made
        for (const rk::ShippedLevel& level : levels) {
            std::string shipped;
            for (char c : level.Source.Solution)
                if (rk::IsStep(c) && c != ' ' && c != '\n') shipped += c;
            const std::string shorter = rk::ShorterSolution(level, budget);
            std::cout << level.Name << " " << shipped.size();
            if (shorter.empty()) {
                std::cout << " no shorter found\n";
            } else {
                std::cout << " -> " << shorter.size() << " " << shorter
                          << (level.Source.HandMade.empty() ? "" : " (hand-made)") << "\n";
                longer +=
                    level.Source.HandMade.empty() && rk::TooLong(shipped.size(), shorter.size());
            }
        }
        return longer ? 1 : 0;
    }
    if (mode == "--table") {
        if (argc < 4) return UsageError();
        if (!LoadAll(argv + 3, argv + argc, levels)) return 1;
        std::string document;
        if (!rk::ReadWholeFile(argv[2], document)) {
            std::cerr << argv[2] << ": cannot read\n";
            return 1;
        }
        rk::ProofCache cache;
        if (!LoadCache(BesideLevels(argv[3], "levels.proofs"), cache)) return 1;
        if (!rk::ReplaceLevelTable(document, rk::LevelTable(levels, cache))) {
            std::cerr << argv[2] << ": no level table markers\n";
            return 1;
        }
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out << document;
        if (!out.flush()) {
            std::cerr << argv[2] << ": cannot write\n";
            return 1;
        }
        return 0;
    }
    if (mode == "--signature") {
        if (argc < 3) return UsageError();
        if (!LoadAll(argv + 2, argv + argc, levels)) return 1;
        std::cout << rk::SolutionSignature(levels);
        return 0;
    }
    if (mode == "--prove") {
        if (argc < 4) return UsageError();
        if (!LoadAll(argv + 3, argv + argc, levels)) return 1;
        rk::ProofCache cache;
        if (!LoadCache(argv[2], cache)) return 1;
        rk::RefreshProofs(levels, cache,
                          [](const std::string& line) { std::cerr << line << std::endl; });
        if (!WriteWhole(argv[2], cache.Text())) {
            std::cerr << argv[2] << ": cannot write\n";
            return 1;
        }
        return 0;
    }
    if (mode == "--figures") {
        if (argc < 3) return UsageError();
        if (!LoadAll(argv + 2, argv + argc, levels)) return 1;
        rk::ProofCache cache;
        if (!LoadCache(BesideLevels(argv[2], "levels.proofs"), cache)) return 1;
        std::cout << rk::FiguresReport(levels, cache);
        return 0;
    }
    if (argc != 3 || mode.rfind("--", 0) == 0) return UsageError();
    return Compile(argv[1], argv[2]);
}
