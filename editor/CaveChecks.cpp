// The editor's checks of a cave, run after every change.
#include "CaveChecks.h"

#include "CaveDocument.h"
#include "RKbase.h"
#include "Solver.h"

#include <QCoreApplication>

#include <memory>

namespace rk {

namespace {

bool SizeAccepted(const LevelMap& map) {
    return map.Width >= 4 && map.Width <= MaxWidth && map.Height >= 4 && map.Height <= MaxHeight;
}

bool IsObject(std::uint8_t c) {
    return c == Boulder || c == Gem || c == Bomb || c == Monster;
}

QString Tr(const char* text) {
    return QCoreApplication::translate("rk::CaveChecks", text);
}

} // namespace

bool LoaderWouldAccept(const LevelMap& map) {
    if (!SizeAccepted(map)) return false;
    const CaveCounts n = CountCells(map);
    return n.BadCodes == 0 && n.Players == 1 && n.Exits == 1;
}

int PooledObjects(const LevelMap& map) {
    int objects = 0;
    for (int col = 2; col <= map.Width - 1; ++col)
        for (int row = 2; row <= map.Height - 1; ++row)
            objects += IsObject(CellAt(map, col, row));
    return objects;
}

bool CanPlay(const LevelMap& map) {
    return LoaderWouldAccept(map) && PooledObjects(map) <= PoolSize;
}

bool FirstStartMove(const LevelMap& map, int& col, int& row) {
    auto world = std::make_unique<WorldState>();
    if (StartLevel(*world, map, 0) != StepResult::Done) return false;
    // Row by row, as a reader scans the cave.
    for (int r = 1; r <= map.Height; ++r)
        for (int c = 1; c <= map.Width; ++c) {
            const std::uint8_t move = MoveAt(*world, c, r);
            if (move == Fall || move == RollLeft || move == RollRight || move == Blast ||
                move == GemBlast) {
                col = c;
                row = r;
                return true;
            }
        }
    return false;
}

bool StepsWin(const LevelMap& map, const std::string& steps) {
    return CanPlay(map) && Wins(map, steps);
}

std::string WithoutLeadingWaits(const LevelMap& map, const std::string& steps) {
    const std::size_t waits = steps.find_first_not_of(".,");
    if (waits == 0 || waits == std::string::npos || !StepsWin(map, steps)) return steps;
    // Things may still be settling at the start, so a few waits may matter.
    for (std::size_t keep = 0; keep < waits; ++keep) {
        std::string shorter = steps.substr(0, keep) + steps.substr(waits);
        if (StepsWin(map, shorter)) return shorter;
    }
    return steps;
}

namespace {

// The step (from 1) of `steps` after which the cave's moving things no longer
// fit the engine's pool; 0 when they always fit.
int StepThatFillsThePool(const LevelMap& map, const std::string& steps) {
    auto game = std::make_unique<Game>();
    StartGame(*game, map);
    int step = 0;
    for (char c : steps) {
        if (IsStepSpace(c)) continue;
        ++step;
        if (!PlayStep(*game, c)) return 0;
        if (game->TooFull) return step;
    }
    return 0;
}

} // namespace

std::vector<CheckItem> CheckCave(const LevelMap& map, int trailing, const std::string& solution) {
    std::vector<CheckItem> items;
    const CaveCounts n = CountCells(map);
    if (!SizeAccepted(map))
        items.push_back({CheckKind::BadSize, true, 0, 0, map.Width, map.Height});
    // One line for all cells of codes outside 1..10: the first, and how many.
    bool badShown = n.BadCodes == 0;
    for (int row = 1; row <= map.Height && !badShown; ++row)
        for (int col = 1; col <= map.Width && !badShown; ++col)
            if (const std::uint8_t c = CellAt(map, col, row); !IsValidCellCode(c)) {
                items.push_back({CheckKind::BadCode, true, col, row, c, n.BadCodes});
                badShown = true;
            }
    if (n.Players != 1) items.push_back({CheckKind::PlayerCount, true, 0, 0, n.Players, 0});
    if (n.Exits != 1) items.push_back({CheckKind::ExitCount, true, 0, 0, n.Exits, 0});
    if (trailing > 0) items.push_back({CheckKind::TrailingData, true, 0, 0, trailing, 0});

    for (int row = 1; row <= map.Height; ++row) {
        bool found = false;
        for (int col = 1; col <= map.Width && !found; ++col) {
            const bool border = col == 1 || row == 1 || col == map.Width || row == map.Height;
            if (border && CellAt(map, col, row) != SteelWall) {
                items.push_back({CheckKind::OpenBorder, false, col, row, 0, 0});
                found = true;
            }
        }
        if (found) break;
    }
    if (n.Gems == 0) items.push_back({CheckKind::NoGems, false, 0, 0, 0, 0});
    const int pooled = PooledObjects(map);
    if (pooled > PoolSize)
        items.push_back({CheckKind::PoolOverflow, false, 0, 0, pooled, PoolSize});

    if (CanPlay(map)) {
        // Settled means nothing moves in the first step of standing still.
        std::string what;
        if (!IsSettled(map, 1, what)) {
            int col = 0, row = 0;
            const int code = FirstStartMove(map, col, row) ? CellAt(map, col, row) : 0;
            items.push_back({CheckKind::NotSettled, false, col, row, code, 0});
        }
        if (const int step = StillDeathStep(map, StillSteps); step > 0)
            items.push_back({CheckKind::StillDeath, false, 0, 0, step, StillSteps});
        if (const int step = StepThatFillsThePool(map, solution); step > 0)
            items.push_back({CheckKind::TooFull, false, 0, 0, step, 1});
        else if (const int still = StepThatFillsThePool(map, std::string(StillSteps, '.'));
                 still > 0)
            items.push_back({CheckKind::TooFull, false, 0, 0, still, 0});
    }
    return items;
}

QString CellName(std::uint8_t code) {
    switch (code) {
    case Empty:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveChecks", "Prázdno"));
    case Dirt:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveChecks", "Hlína"));
    case SteelWall:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveChecks", "Ocelová stěna"));
    case Wall:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveChecks", "Zeď"));
    case Exit:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveChecks", "Východ"));
    case Boulder:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveChecks", "Balvan"));
    case Gem:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveChecks", "Drahokam"));
    case Bomb:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveChecks", "Bomba"));
    case Player:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveChecks", "Horník"));
    case Monster:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveChecks", "Příšera"));
    default:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveChecks", "neplatný kód %1")).arg(code);
    }
}

QString CheckText(const CheckItem& item) {
    const QString at = item.Col > 0
                           ? Tr(QT_TRANSLATE_NOOP("rk::CaveChecks", " (sloupec %1, řádek %2)"))
                                 .arg(item.Col)
                                 .arg(item.Row)
                           : QString();
    switch (item.Kind) {
    case CheckKind::BadSize:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveChecks",
                                    "Velikost %1 × %2: hra bere jen 4 × 4 až 40 × 30."))
            .arg(item.Value)
            .arg(item.Extra);
    case CheckKind::BadCode:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveChecks", "Neplatný kód %1%2; takových buněk: %3."))
            .arg(item.Value)
            .arg(at)
            .arg(item.Extra);
    case CheckKind::PlayerCount:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveChecks", "Horníků je %1, musí být právě jeden."))
            .arg(item.Value);
    case CheckKind::ExitCount:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveChecks", "Východů je %1, musí být právě jeden."))
            .arg(item.Value);
    case CheckKind::TrailingData:
        return Tr(QT_TRANSLATE_NOOP(
                      "rk::CaveChecks",
                      "Soubor má za poslední buňkou ještě %1 bajtů; uložení je vynechá."))
            .arg(item.Value);
    case CheckKind::OpenBorder:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveChecks", "Okraj není celý z ocelové stěny%1."))
            .arg(at);
    case CheckKind::NoGems:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveChecks",
                                    "V jeskyni není žádný drahokam: východ je otevřený hned."));
    case CheckKind::NotSettled:
        if (item.Value == 0)
            return Tr(QT_TRANSLATE_NOOP("rk::CaveChecks", "Na začátku se něco hýbe%1.")).arg(at);
        return Tr(QT_TRANSLATE_NOOP("rk::CaveChecks", "Na začátku se hýbe: %1%2."))
            .arg(CellName(static_cast<std::uint8_t>(item.Value)))
            .arg(at);
    case CheckKind::StillDeath:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveChecks", "Když horník stojí, zahyne v %1. kroku."))
            .arg(item.Value);
    case CheckKind::TooFull:
        return (item.Extra ? Tr(QT_TRANSLATE_NOOP("rk::CaveChecks",
                                                  "Jeskyně je příliš plná, nelze ji hrát: v %1. "
                                                  "kroku řešení je pohyblivých věcí víc, než "
                                                  "hra unese."))
                           : Tr(QT_TRANSLATE_NOOP("rk::CaveChecks",
                                                  "Jeskyně je příliš plná, nelze ji hrát: když "
                                                  "horník stojí, je v %1. kroku pohyblivých "
                                                  "věcí víc, než hra unese.")))
            .arg(item.Value);
    case CheckKind::PoolOverflow:
        return Tr(QT_TRANSLATE_NOOP("rk::CaveChecks",
                                    "Předmětů uvnitř je %1, hra jich pojme nejvýš %2."))
            .arg(item.Value)
            .arg(item.Extra);
    }
    return {};
}

} // namespace rk
