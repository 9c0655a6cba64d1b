#pragma once

// What a fuzz target checks of every input: a broken property stops the run
// (libFuzzer keeps the input; the corpus replay fails on it).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define EXIGER(condition)                                                                                    \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition);            \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *donnees, std::size_t taille);
