// SPDX-License-Identifier: GPL-3.0-or-later
#include "EleveDefaut.h"

#include "FichiersDonnees.h"

namespace tabulo {

std::optional<EleveParDefaut> lireEleveDefaut()
{
    using namespace fichiers;
    const QStringList lignes = lireRegistre(fichierDefaut).lignes;
    if (lignes.size() < 2)
        return std::nullopt;
    EleveParDefaut defaut{lignes.at(0), lignes.at(1)};
    if (refusNom(defaut.classe, SorteNom::Classe))
        return std::nullopt;
    // The entry that sets the default needs only a class: an empty second
    // line is a default class, whose students pick their own name.
    if (!defaut.eleve.isEmpty() && refusNom(defaut.eleve, SorteNom::Eleve))
        return std::nullopt;
    return defaut;
}

} // namespace tabulo
