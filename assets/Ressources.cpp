// SPDX-License-Identifier: GPL-3.0-or-later
// tabulo_assets and tabulo_clips hold only Qt resources; Qt registers them
// when the program or library that links them is loaded. This file gives each
// a source of its own, which CMake needs for a static library.
namespace tabulo {
[[maybe_unused]] static constexpr int ressources = 0;
}
