#pragma once
// The plain colours the screen tests paint with and look for, as the game writes them
// (0x00BBGGRR, red in the low byte).

constexpr int White = 0xFFFFFF;
constexpr int Black = 0x000000;
constexpr int Red = 0x0000FF;
constexpr int Green = 0x00FF00;
constexpr int Blue = 0xFF0000;
constexpr int Yellow = 0x00FFFF;
constexpr int Cyan = 0xFFFF00;
constexpr int Magenta = 0xFF00FF;
constexpr int Navy = 0x800000;
constexpr int DarkNavy = 0x400000;
// A picture's see-through colour: the pixel its top-left corner holds.
constexpr int Key = 0xFF00FF;
