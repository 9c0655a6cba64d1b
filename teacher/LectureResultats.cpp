#include "LectureResultats.h"

#include "FichiersDonnees.h"

namespace tabulo::lecture {

using fichiers::SorteNom;

// A name the validator refuses (a hand-edited register) never becomes a file
// name: such a student simply has no results here.

QString résultatsÉlève(const QString &élève)
{
    if (fichiers::refusNom(élève, SorteNom::Élève))
        return {};
    const QString fichier = fichiers::fichierRésultats(élève);
    return fichiers::existe(fichier) ? fichiers::lireTout(fichier) : QString();
}

QStringList résultatsTable(const QString &classe, QChar chiffreTable)
{
    QStringList éléments;
    if (fichiers::refusNom(classe, SorteNom::Classe))
        return éléments;
    const QString registre = fichiers::registreÉlèves(classe);
    if (!fichiers::existe(registre))
        return éléments;
    for (const QString &élève : fichiers::lireLignes(registre)) {
        éléments.append(élève);
        if (!fichiers::refusNom(élève, SorteNom::Élève)) {
            const QString fichier = fichiers::fichierRésultats(élève);
            if (fichiers::existe(fichier)) {
                // Column 2 of a record holds its table; the empty lines
                // between records have none.
                for (const QString &ligne : fichiers::lireLignes(fichier)) {
                    if (ligne.size() >= 2 && ligne.at(1) == chiffreTable)
                        éléments.append(ligne);
                }
            }
        }
        éléments.append(QString());
    }
    return éléments;
}

} // namespace tabulo::lecture
