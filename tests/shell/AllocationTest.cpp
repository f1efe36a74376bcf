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
    TForm1 form;
    form.Timer1->setInterval(3600 * 1000);
    form.show();
    form.Timer1Timer();
    form.ComboBox1->setEditText(QStringLiteral("Eva"));
    form.ComboBox1Change();
    form.BitBtn1Click();
    ASSERT_EQ(form.GameState, IntroState);
    form.Timer1Timer(); // the first frame asks the toolkit for a repaint once

    const std::uint8_t commands[] = {CommandLeft, CommandNone, CommandUp, CommandNone}; // walled in
    const long before = rk::AllocationCount();
    int ticks = 0;
    int steps = 0;
    for (; ticks < 14 + 60; ++ticks) {
        if (form.GameState == PlayingState && form.FrameCounter == 2)
            form.KeyCommand = commands[steps++ % 4];
        form.Timer1Timer();
    }
    const long during = rk::AllocationCount() - before;
    EXPECT_EQ(form.GameState, PlayingState);
    EXPECT_EQ(during, 0) << "over " << ticks << " ticks";
    EXPECT_TRUE(test::Boxes().empty());
    SetBoxHandler(nullptr);
}

} // namespace
} // namespace rk
