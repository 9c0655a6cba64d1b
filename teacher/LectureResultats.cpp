#include "LectureResultats.h"

#include "FichiersDonnees.h"

namespace tabulo::lecture {

using fichiers::SorteNom;

QString resultatsEleve(const QString &eleve)
{
    const auto fichier = fichiers::resultatsExistants(eleve);
    return fichier ? fichiers::lireTout(*fichier) : QString();
}

QStringList resultatsTable(const QString &classe, int table)
{
    QStringList elements;
    if (fichiers::refusNom(classe, SorteNom::Classe))
        return elements;
    for (const QString &eleve : fichiers::lireRegistre(fichiers::registreEleves(classe)).lignes) {
        elements.append(eleve);
        if (const auto fichier = fichiers::resultatsExistants(eleve)) {
            for (const QString &ligne : fichiers::lireLignes(*fichier)) {
                if (fichiers::ligneDeLaTable(ligne, table))
                    elements.append(ligne);
            }
        }
        elements.append(QString());
    }
    return elements;
}

} // namespace tabulo::lecture
