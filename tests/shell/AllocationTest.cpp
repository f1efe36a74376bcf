// The game loop's ticks allocate nothing once the level runs.
#include "ShellFixture.h"
#include "Unit1.h"

#include <QComboBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> Allocations{0}; // every operator new of this program
} // namespace

// Every plain form of new and delete, so that each pair matches (also under
// AddressSanitizer, which checks that a block goes back the way it came).
void* operator new(std::size_t size) {
    Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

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
    const long before = Allocations.load();
    int ticks = 0;
    int steps = 0;
    for (; ticks < 14 + 60; ++ticks) {
        if (form.GameState == PlayingState && form.FrameCounter == 2)
            form.KeyCommand = commands[steps++ % 4];
        form.Timer1Timer();
    }
    const long during = Allocations.load() - before;
    EXPECT_EQ(form.GameState, PlayingState);
    EXPECT_EQ(during, 0) << "over " << ticks << " ticks";
    EXPECT_TRUE(test::Boxes().empty());
    SetBoxHandler(nullptr);
}

} // namespace
} // namespace rk
