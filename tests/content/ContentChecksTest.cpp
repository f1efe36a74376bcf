// Tests of what the level tools read from a solution (gems left, boulders and
// bombs never moved, regions, revisits, steps that do nothing), of the cache
// of long searches and of the checks over a set of levels.
#include "ContentChecks.h"
#include "CaveText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

rk::ShippedLevel Level(const std::string& name, const std::string& source) {
    rk::ShippedLevel level;
    level.Name = name;
    std::string error;
    EXPECT_TRUE(rk::ParseLevelSource(source, level.Source, error)) << error;
    EXPECT_TRUE(rk::ParseCave(level.Source.Cave, level.Map, error)) << error;
    return level;
}

// Three boulders resting on steel that the way to the exit never touches;
// the miner turns back once, walks into the steel once and waits once with
// Shift held.
constexpr const char* Corridor = "#########\n#P.*...E#\n#O.O.O..#\n#########\n";
constexpr const char* CorridorSteps = "URR,LRRRRR.";

// The one gem is sealed in steel; the monster crushed in its den pays for it
// and leaves more gems than the miner takes.
constexpr const char* Den = "##########\n#P__O__#*#\n#___.___##\n#===_==E##\n#===M====#\n"
                            "##########\n";
constexpr const char* DenSteps = "DRRrURDRRRD.";

TEST(FigureLevel, FollowsGemsObjectsAndTheMiner) {
    rk::ShippedLevel corridor = Level("LEVEL02", std::string("title: Chodba\ncave:\n") + Corridor +
                                                     "solution:\n" + CorridorSteps + "\n");
    rk::LevelFigures f = rk::FigureLevel(corridor.Map, CorridorSteps);
    EXPECT_TRUE(f.Won);
    EXPECT_EQ(f.Steps, 11);
    EXPECT_EQ(f.Gems, 1);
    EXPECT_EQ(f.GemsLeft(), 0);
    EXPECT_EQ(f.Objects, 3);
    ASSERT_EQ(f.Unmoved.size(), 3u);
    EXPECT_EQ(f.Unmoved[0].Col, 2);
    EXPECT_EQ(f.Unmoved[0].Row, 3);
    EXPECT_EQ(f.Revisits, 2); // back onto (3,2) and on to (4,2) again
    ASSERT_EQ(f.Idle.size(), 2u);
    EXPECT_EQ(f.Idle[0].Step, 1);
    EXPECT_EQ(f.Idle[0].Target, '#');
    EXPECT_EQ(f.Idle[1].Step, 4);
    EXPECT_EQ(f.Idle[1].Char, ',');
    EXPECT_EQ(f.StartRegion, 0);
    EXPECT_EQ(f.ExitRegion, 2);

    rk::ShippedLevel den = Level("LEVEL03", std::string("title: Doupě\ncave:\n") + Den +
                                                "solution:\n" + DenSteps + "\n");
    f = rk::FigureLevel(den.Map, DenSteps);
    EXPECT_TRUE(f.Won);
    EXPECT_EQ(f.Gems, 1);
    EXPECT_EQ(f.PlacedGemsLeft, 1); // sealed
    EXPECT_GT(f.WonGemsLeft, 0);    // the crush paid more than was taken
    EXPECT_EQ(f.Objects, 1);
    EXPECT_TRUE(f.Unmoved.empty()); // the boulder fell onto the monster
    EXPECT_NE(f.Used & rk::Bit(rk::Mechanic::Crush), 0u);

    // A pushed boulder has moved, though it rests again.
    auto map = Level("LEVEL04", "title: Tlak\ncave:\n#######\n#PO_*E#\n#=====#\n#######\n"
                                "solution:\nRRRR.\n");
    f = rk::FigureLevel(map.Map, "R"); // planned, not yet carried out
    EXPECT_EQ(f.Unmoved.size(), 1u);
    f = rk::FigureLevel(map.Map, "R.");
    EXPECT_TRUE(f.Unmoved.empty());
    EXPECT_EQ(f.Objects, 1);
}

TEST(FigureLevel, RegionsDivideTheWholeCaveInThirds) {
    rk::LevelMap map;
    map.Width = 40;
    map.Height = 30;
    struct Case {
        int Col, Row, Region;
    };
    const Case cases[] = {{1, 1, 0},   {14, 10, 0}, {15, 1, 1}, {27, 1, 1}, {28, 1, 2},
                          {40, 30, 8}, {20, 15, 4}, {1, 11, 3}, {40, 21, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(rk::Region(map, c.Col, c.Row), c.Region) << c.Col << "," << c.Row;
    EXPECT_STREQ(rk::RegionName(0), "NW");
    EXPECT_STREQ(rk::RegionName(8), "SE");
}

TEST(ProofCache, ReadsWhatItWritesAndRefusesMalformedLines) {
    rk::ProofCache cache;
    cache.PutNeed("0123456789abcdef", rk::Mechanic::Push, 1000,
                  {rk::NeedVerdict::Proven, 12, "LEVEL04", ""});
    cache.PutNeed("0123456789abcdef", rk::Mechanic::Wait, 1000,
                  {rk::NeedVerdict::WinFound, 40, "LEVEL04", "RRDD."});
    cache.PutShortest("0123456789abcdef", "LRUD.r", 1000, {36, true, 900, "LEVEL04"});
    rk::ProofCache again;
    std::string error;
    ASSERT_TRUE(again.Read(cache.Text(), error)) << error;
    EXPECT_EQ(again.Text(), cache.Text());
    ASSERT_NE(again.FindNeed("0123456789abcdef", rk::Mechanic::Wait, 1000), nullptr);
    EXPECT_EQ(again.FindNeed("0123456789abcdef", rk::Mechanic::Wait, 1000)->Steps, "RRDD.");
    EXPECT_EQ(again.FindNeed("0123456789abcdef", rk::Mechanic::Push, 1000)->Verdict,
              rk::NeedVerdict::Proven);
    EXPECT_EQ(again.FindNeed("0123456789abcdef", rk::Mechanic::Push, 2000), nullptr);
    EXPECT_EQ(again.FindNeed("0123456789abcdee", rk::Mechanic::Push, 1000), nullptr);
    ASSERT_NE(again.FindShortest("0123456789abcdef", "LRUD.r", 1000), nullptr);
    EXPECT_EQ(again.FindShortest("0123456789abcdef", "LRUD.r", 1000)->Length, 36);
    EXPECT_EQ(again.FindShortest("0123456789abcdef", "LRUD.", 1000), nullptr);

    for (const char* bad : {"need 0123 push 1000 proven 12 LEVEL04\n",
                            "need 0123456789abcdef shove 1000 proven 12 LEVEL04\n",
                            "need 0123456789abcdef push,wait 1000 proven 12 LEVEL04\n",
                            "need 0123456789abcdef push 1000 maybe 12 LEVEL04\n",
                            "shortest 0123456789abcdef LRUD. 1000 36 proven\n",
                            "proof 0123456789abcdef push 1000 proven 12 LEVEL04\n"})
        EXPECT_FALSE(again.Read(bad, error)) << bad;
}

TEST(ProofCache, RefreshSearchesOnlyWhatItDoesNotHold) {
    const std::vector<rk::ShippedLevel> levels = {
        Level("LEVEL04", "title: Most\n; needs: push\ncave:\n#######\n#PO_*E#\n###_###\n#######\n"
                         "solution:\nRrRRR.\n")};
    rk::ProofCache cache;
    cache.PutNeed("ffffffffffffffff", rk::Mechanic::Push, rk::NeedBudget,
                  {rk::NeedVerdict::Proven, 1, "LEVEL09", ""});
    int searches = 0;
    auto count = [&searches](const std::string&) { ++searches; };
    rk::RefreshProofs(levels, cache, count);
    EXPECT_EQ(searches, 2); // the proof and the shortest
    const std::string hash = rk::CaveHash(levels[0].Map);
    const rk::NeedEntry* need = cache.FindNeed(hash, rk::Mechanic::Push, rk::NeedBudget);
    ASSERT_NE(need, nullptr);
    EXPECT_EQ(need->Verdict, rk::NeedVerdict::Proven);
    const rk::ShortestEntry* best =
        cache.FindShortest(hash, rk::ShortestActions(levels[0]), rk::ShortestBudget);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->Length, 6);
    EXPECT_TRUE(best->Proven);
    // The other cave's entry is gone; what is held is not searched again.
    EXPECT_EQ(cache.FindNeed("ffffffffffffffff", rk::Mechanic::Push, rk::NeedBudget), nullptr);
    rk::RefreshProofs(levels, cache, count);
    EXPECT_EQ(searches, 2);
}

TEST(CheckModes, ReadEnforcedAndReportedChecks) {
    rk::CheckModes modes;
    std::string error;
    ASSERT_TRUE(
        rk::ReadCheckModes("# modes\nlength enforce\nregions report # for now\n\n", modes, error))
        << error;
    EXPECT_TRUE(modes.IsEnforced(rk::ContentCheck::Length));
    EXPECT_FALSE(modes.IsEnforced(rk::ContentCheck::Regions));
    EXPECT_FALSE(modes.IsEnforced(rk::ContentCheck::Unmoved)); // not named: reported
    for (const char* bad :
         {"lengths enforce\n", "length always\n", "length\n", "length enforce now\n"})
        EXPECT_FALSE(rk::ReadCheckModes(bad, modes, error)) << bad;
}

// Which checks find something in a level, by its notes and the cache.
TEST(ContentFindings, EachCheckFindsItsFaultAndANoteExcusesIt) {
    using C = rk::ContentCheck;
    const std::string corridor =
        std::string("cave:\n") + Corridor + "solution:\n" + CorridorSteps + "\n";
    const std::string den = std::string("cave:\n") + Den + "solution:\n" + DenSteps + "\n";
    struct Case {
        std::string Source;
        rk::NeedVerdict Need; // cached for the level's "needs", Failed for nothing cached
        int Shortest;         // cached, 0 for nothing cached
        std::vector<C> Finds; // the checks that find something in the level
    };
    const Case cases[] = {
        {"title: A\n" + corridor,
         rk::NeedVerdict::Failed,
         0,
         {C::NeedsNamed, C::Unmoved, C::IdleSteps, C::IdleSteps, C::Length}},
        {"title: A\n; needs: push\n; unmoved: a wall\n" + corridor,
         rk::NeedVerdict::WinFound,
         10,
         {C::NeedsProven, C::IdleSteps, C::IdleSteps}},
        {"title: A\n; needs: push\n; unmoved: a wall\n" + corridor,
         rk::NeedVerdict::Proven,
         9,
         {C::IdleSteps, C::IdleSteps, C::Length}},
        {"title: A\n; needs: push\n; unmoved: a wall\n" + corridor,
         rk::NeedVerdict::Unproven,
         10,
         {C::IdleSteps, C::IdleSteps}},
        {"title: A\n; needs: crush\n" + den,
         rk::NeedVerdict::Failed,
         12,
         {C::NeedsProven, C::GemsLeft}},
        {"title: A\n; needs: crush\n; gems-left: sealed on purpose\n" + den,
         rk::NeedVerdict::Proven,
         12,
         {}},
    };
    for (const Case& c : cases) {
        const std::vector<rk::ShippedLevel> levels = {Level("LEVEL02", c.Source)};
        const std::string hash = rk::CaveHash(levels[0].Map);
        rk::ProofCache cache;
        rk::MechanicSet needs = 0;
        std::string error;
        rk::ParseMechanics(levels[0].Source.Needs, needs, error);
        if (c.Need != rk::NeedVerdict::Failed)
            cache.PutNeed(hash, static_cast<rk::Mechanic>(needs), rk::NeedBudget,
                          {c.Need, 1, "LEVEL02", "R."});
        if (c.Shortest)
            cache.PutShortest(hash, rk::ShortestActions(levels[0]), rk::ShortestBudget,
                              {c.Shortest, true, 1, "LEVEL02"});
        std::vector<C> found;
        std::string texts;
        for (const rk::Finding& f : rk::ContentFindings(levels, cache))
            if (!f.Level.empty()) {
                found.push_back(f.Check);
                texts += f.Text + "\n";
            }
        EXPECT_EQ(found, c.Finds) << c.Source << texts;
    }
}

// Starts and exits: at least five regions each, none with more than 40 %.
TEST(ContentFindings, StartsAndExitsSpreadOverTheCave) {
    auto cave = [](int pc, int pr, int ec, int er) {
        std::string rows;
        for (int row = 1; row <= 9; ++row) {
            for (int col = 1; col <= 9; ++col)
                rows += col == 1 || col == 9 || row == 1 || row == 9 ? '#'
                        : col == pc && row == pr                     ? 'P'
                        : col == ec && row == er                     ? 'E'
                        : col == 5 && row == 5                       ? '*'
                                                                     : '.';
            rows += '\n';
        }
        return "title: A\ncave:\n" + rows + "solution:\n.\n";
    };
    struct Case {
        std::vector<std::array<int, 4>> Places; // start col, row, exit col, row
        int Findings;                           // regions findings over the set
    };
    const Case cases[] = {
        // Five regions each, one level in each.
        {{{2, 2, 8, 8}, {5, 2, 2, 8}, {8, 2, 5, 8}, {2, 5, 8, 5}, {8, 8, 2, 2}}, 0},
        // Four regions of starts.
        {{{2, 2, 8, 8}, {5, 2, 2, 8}, {8, 2, 5, 8}, {2, 3, 8, 5}, {8, 8, 2, 2}}, 1},
        // Five regions, but three of seven exits (43 %) in one.
        {{{2, 2, 8, 8},
          {5, 2, 8, 8},
          {8, 2, 8, 7},
          {2, 5, 8, 5},
          {8, 8, 2, 2},
          {2, 8, 5, 2},
          {5, 8, 2, 5}},
         1},
    };
    for (const Case& c : cases) {
        std::vector<rk::ShippedLevel> levels;
        for (const auto& p : c.Places)
            levels.push_back(Level("LEVEL01", cave(p[0], p[1], p[2], p[3])));
        int regions = 0;
        for (const rk::Finding& f : rk::ContentFindings(levels, rk::ProofCache{}))
            regions += f.Check == rk::ContentCheck::Regions;
        EXPECT_EQ(regions, c.Findings) << c.Places.size() << " levels";
    }
}

} // namespace
