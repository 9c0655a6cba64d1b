// tabulo_assets holds only Qt resources; Qt registers them when the program
// that links this library starts. This file gives the library a source of its
// own, which CMake needs for a static library.
namespace tabulo {
[[maybe_unused]] static constexpr int ressources = 0;
}
