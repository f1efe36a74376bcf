// Starting the game: the screen scale, the application and its window.
#pragma once

#include <functional>

namespace rk {

class TForm1;

// Runs the whole game: chooses the window's scale from the screen, creates the
// application titled "Rokkadu" and the window Form1, and runs the message loop
// until the window closes. Returns the loop's exit code. `started`, when
// given, runs once the window is shown (for measuring programs).
int RunRokkadu(int argc, char** argv, const std::function<void(TForm1&)>& started = {});

} // namespace rk
