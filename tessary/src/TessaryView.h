#pragma once
// The battle camera as the graphics layer sees it: an eye, a look-at point and a
// field of view, turned into the projection that places battle points on the
// screen. The library keeps one view; BuildCamera sets it every frame.
//
// Camera space: the battle camera's own coordinates (CameraRecord). A battle
// point (world x, world y, height) stands at (x, -height, y) in it: the ground
// is the plane y = 0 and up points towards negative y, as on the screen.
// The matrices are the left-handed row-vector kind the camera records were
// made for; glm holds them in the same memory order.
#include "time/TimeSource.h" // DWORD

namespace tessary {

constexpr DWORD VIEW_EYE = 1;
constexpr DWORD VIEW_LOOKAT = 2;
constexpr float VIEW_DEFAULT_FOV = 0.785398f; // a quarter turn over two

// Eye (kind 1) or look-at point (kind 2), in camera space.
void GameCameraSet(float x, float y, float z, DWORD dwKind);
void GameCameraSetFov(float fFov);
// Rebuilds the projection from the eye, the look-at point, the field of view
// and the screen size of the graphics layer.
void GameCameraBuild();
// Back to the eye, look-at point and field of view a fresh view starts with.
void ResetView();

// A battle point to screen pixels (rounded to the nearest).
void ViewWorldToScreen(float x, float y, float fHeight, int& nSx, int& nSy);
// The battle point on the ground under a screen pixel (height 0). When the
// pixel's ray never meets the ground, the point where it leaves the view
// (with its height) and false.
bool ViewScreenToWorld(int nSx, int nSy, float& x, float& y, float& fHeight);

} // namespace tessary
