// The game loop's ticks allocate nothing once the level runs.
#include "CountAllocations.h"
#include "ShellFixture.h"
#include "Unit1.h"

#include <QComboBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace rk {
namespace {

TEST(GameLoop, TicksAllocateNothing) {
    test::Boxes().clear();
    SetBoxHandler(test::RecordBox);
    test::GameDir dir;
    dir.WriteBitmaps();
    // Falls, a roll, a bomb, a monster and gems: every part of a step works.
    dir.WriteLevel(QStringLiteral("LEVEL01.MAP"), {
                                                      "##########",
                                                      "#P.O*_M__#",
                                                      "#.._O____#",
                                                      "#__B_=_*_#",
                                                      "#._.___E_#",
                                                      "##########",
                                                  });
    TForm1 form(1.0, nullptr, dir.Game());
    form.Timer1->setInterval(3600 * 1000);
    form.show();
    form.Timer1Timer();
    form.ComboBox1->setEditText(QStringLiteral("Eva"));
    form.ComboBox1Change();
    form.BitBtn1Click();
    ASSERT_TRUE(form.Timer1->isActive()) << "the intro runs";
    form.Timer1Timer(); // the first frame asks the toolkit for a repaint once

    // Keys from the window and the session's steps; the session's own test
    // proves its part alone.
    const int keys[] = {VkLeft, VkNone, VkUp, VkNone}; // walled in
    const long before = rk::AllocationCount();
    int ticks = 0;
    for (; ticks < 14 + 60; ++ticks) {
        if (ticks > 14 && ticks % 4 == 1) form.FormKeyDown(keys[(ticks / 4) % 4], false);
        form.Timer1Timer();
    }
    const long during = rk::AllocationCount() - before;
    EXPECT_TRUE(form.Timer1->isActive()) << "still playing";
    EXPECT_EQ(during, 0) << "over " << ticks << " ticks";
    EXPECT_TRUE(test::Boxes().empty());
    SetBoxHandler(nullptr);
}

} // namespace
} // namespace rk
