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
    if (refusNom(défaut.classe, SorteNom::Classe) || refusNom(défaut.élève, SorteNom::Élève))
        return std::nullopt;
    return défaut;
}

} // namespace tabulo
