// The window's whole-number scale, chosen from the size of the screen.
#pragma once

namespace rk {

// The largest whole-number scale at which the 360 x 240 window fits within two
// thirds of a screen of screenWidth x screenHeight pixels; 1 when even the
// plain size does not fit that way. The game itself always works in 360 x 240.
int ChooseScale(int screenWidth, int screenHeight);

} // namespace rk
