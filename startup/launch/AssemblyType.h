#pragma once
// How the game's logic code is loaded at start-up.

enum class AssemblyType : int { None = 0, Reflect = 1, Ilr = 2, Normal = 3 };
