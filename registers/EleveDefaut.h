// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The default student of "DEFAUT.txt", chosen automatically at start.

#include <QString>
#include <optional>

namespace tabulo {

struct EleveParDefaut
{
    QString classe;
    QString eleve; // empty: the class alone is chosen
};

// Nothing when the file is missing or cannot be read (nothing is written
// from it), holds fewer than two lines, or names a
// class or student that could not be stored under its own file: the program
// then starts with no student chosen rather than with one whose games would
// be lost. An empty student line keeps the class.
std::optional<EleveParDefaut> lireEleveDefaut();

} // namespace tabulo
