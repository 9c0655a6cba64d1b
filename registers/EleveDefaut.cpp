#include "EleveDefaut.h"

#include "FichiersDonnees.h"

namespace tabulo {

std::optional<ÉlèveDéfaut> lireÉlèveDéfaut()
{
    using namespace fichiers;
    if (!existe(fichierDéfaut))
        return std::nullopt;
    const QStringList lignes = lireLignes(fichierDéfaut);
    if (lignes.size() < 2)
        return std::nullopt;
    ÉlèveDéfaut défaut{lignes.at(0), lignes.at(1)};
    if (refusNom(défaut.classe, SorteNom::Classe))
        return std::nullopt;
    // The entry that sets the default needs only a class: an empty second
    // line is a default class, whose students pick their own name.
    if (!défaut.élève.isEmpty() && refusNom(défaut.élève, SorteNom::Élève))
        return std::nullopt;
    return défaut;
}

} // namespace tabulo
