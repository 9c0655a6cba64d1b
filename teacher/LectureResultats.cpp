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
    const QChar chiffreTable = table >= 2 && table <= 9 ? QChar(u'0' + table) : QChar();
    QStringList elements;
    if (fichiers::refusNom(classe, SorteNom::Classe))
        return elements;
    const QString registre = fichiers::registreEleves(classe);
    if (!fichiers::existe(registre))
        return elements;
    for (const QString &eleve : fichiers::lireLignes(registre)) {
        elements.append(eleve);
        if (const auto fichier = fichiers::resultatsExistants(eleve)) {
            // Column 2 of a record holds its table; the empty lines between
            // records have none.
            for (const QString &ligne : fichiers::lireLignes(*fichier)) {
                if (ligne.size() >= 2 && ligne.at(1) == chiffreTable)
                    elements.append(ligne);
            }
        }
        elements.append(QString());
    }
    return elements;
}

} // namespace tabulo::lecture
