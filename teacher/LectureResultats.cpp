#include "LectureResultats.h"

#include "FichiersDonnees.h"

namespace tabulo::lecture {

using fichiers::SorteNom;

// A name the validator refuses (a hand-edited register) never becomes a file
// name: such a student simply has no results here.

QString resultatsEleve(const QString &eleve)
{
    if (fichiers::refusNom(eleve, SorteNom::Eleve))
        return {};
    const QString fichier = fichiers::fichierResultats(eleve);
    return fichiers::existe(fichier) ? fichiers::lireTout(fichier) : QString();
}

QStringList resultatsTable(const QString &classe, QChar chiffreTable)
{
    QStringList elements;
    if (fichiers::refusNom(classe, SorteNom::Classe))
        return elements;
    for (const QString &eleve : fichiers::lireRegistre(fichiers::registreEleves(classe)).lignes) {
        elements.append(eleve);
        if (!fichiers::refusNom(eleve, SorteNom::Eleve)) {
            const QString fichier = fichiers::fichierResultats(eleve);
            if (fichiers::existe(fichier)) {
                // Column 2 of a record holds its table; the empty lines
                // between records have none, and a record a crash cut short
                // is no record.
                for (const QString &ligne : fichiers::lireLignes(fichier)) {
                    if (fichiers::estEnregistrementDeTable(ligne, chiffreTable))
                        elements.append(ligne);
                }
            }
        }
        elements.append(QString());
    }
    return elements;
}

} // namespace tabulo::lecture
