// SPDX-License-Identifier: GPL-3.0-or-later
#include "LectureResultats.h"

namespace tabulo::lecture {

using fichiers::Defaut;
using fichiers::SorteNom;

// Empty when all was read; otherwise the file-layer sentence for the fault, naming the file kept
// in `fichier`.
QString Lu::message() const
{
    return defaut == Defaut::Aucun ? QString() : fichiers::messageDefaut(defaut, fichier);
}

Lu resultatsEleve(const QString &eleve)
{
    Lu lu;
    const auto fichier = fichiers::resultatsPermis(eleve);
    // A name the validator refuses gives the default Lu: no text, no fault and no file, the same
    // as a student who never played.
    if (!fichier)
        return lu;
    fichiers::TexteLu texte = fichiers::lireResultatsEntiers(*fichier);
    lu.texte = std::move(texte.texte);
    lu.defaut = texte.defaut;
    lu.fichier = *fichier;
    return lu;
}

Lu resultatsTable(const QString &classe, int table)
{
    Lu lu;
    // A refused class name reads as a missing register: empty listing, no fault.
    if (fichiers::refusNom(classe, SorteNom::Classe))
        return lu;
    const QString registre = fichiers::registreEleves(classe);
    const fichiers::LignesLues eleves = fichiers::lireRegistre(registre);
    // An unreadable register ends the reading with its fault and name, before any student is
    // listed.
    if (eleves.defaut != Defaut::Aucun) {
        lu.defaut = eleves.defaut;
        lu.fichier = registre;
        return lu;
    }
    // Example for two students: "Léa", her records, "", "Tom", his records, "". A student whose
    // name is refused still gets the name and the empty item, with no records.
    for (const QString &eleve : eleves.lignes) {
        lu.elements.append(eleve);
        if (const auto fichier = fichiers::resultatsPermis(eleve)) {
            const fichiers::LignesLues resultats = fichiers::lireResultats(*fichier);
            // Half a listing would look like a child who never played.
            if (resultats.defaut != Defaut::Aucun) {
                // The names and records gathered so far are dropped, so the window gets the fault
                // alone.
                lu.elements.clear();
                lu.defaut = resultats.defaut;
                lu.fichier = *fichier;
                return lu;
            }
            for (const QString &ligne : resultats.lignes) {
                if (fichiers::ligneDeLaTable(ligne, table))
                    lu.elements.append(ligne);
            }
        }
        lu.elements.append(QString());
    }
    return lu;
}

} // namespace tabulo::lecture
