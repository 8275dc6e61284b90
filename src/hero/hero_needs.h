// What the hero asks of the kinds above it in the layers: the platforms, the rides, the dark
// double and the boss bar. The hero declares these and their owners define them
// (platforms/hero_needs.cpp, rides/mosquito_ride.cpp, enemies/hero_needs.cpp,
// bosses/hero_needs.cpp), so that the hero never includes them.
#pragma once

namespace kv {

// The moving platforms' parent kind (oMovingParent): off it the hero's drawing offset goes.
int moving_platform_kind();
// The vines the hero climbs (oBlockVine).
int vine_kind();
// The painted platform the painting fist leaves at (x, y), drawn in `colour`.
void make_paint_platform(double x, double y, double colour);
// The lily the hero plants at (x, y).
void plant_lily(double x, double y);

// The hero riding the mosquito (oPlayer_vimbo), a hero kind that is hurt its own way.
int rider_kind();
// The scrolling camera (oMovingcamera): while one exists it places the view, not the hero.
int scrolling_camera_kind();

// The boss bar (oBossStats): while one exists the idle hero looks scared.
int boss_bar_kind();
// The hero's dark double (oDarkKavlin), drawn with the hero's parts but none of its extras.
int dark_double_kind();
// The dark double the cheat brings along at (x, y), marked as made by the hero's room start.
void bring_dark_double(float x, float y);

} // namespace kv
