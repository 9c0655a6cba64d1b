// SPDX-License-Identifier: GPL-3.0-or-later
#include "Homonymes.h"

#include "FichiersDonnees.h"

#include <QDir>

#include <algorithm>

namespace tabulo::fichiers {

QStringList classesQuiListent(const QString &nom, const QString &saufClasse)
{
    return AutresClasses(saufClasse).classesQuiListent(nom);
}

AutresClasses::AutresClasses(const QString &saufClasse)
{
    // Taking the last four characters off the register name for an empty class leaves the part
    // every class's register name starts with. Four is the length of ".txt".
    const QString prefixe = registreEleves(QString()).chopped(4);
    const QString extension = QStringLiteral(".txt");
    const QStringList fichiers = QDir::current().entryList({prefixe + QLatin1Char('*') + extension},
                                                           QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &fichier : fichiers) {
        // The program writes its registers' names in capitals; the filter
        // ignores case.
        if (!fichier.startsWith(prefixe) || !fichier.endsWith(extension))
            continue;
        // The class name is whatever lies between that start and ".txt". A file named with the
        // start, then "CM2", then ".txt" gives "CM2".
        const QString classe = fichier.sliced(prefixe.size(), fichier.size() - prefixe.size() - extension.size());
        if (classe == saufClasse || refusNom(classe, SorteNom::Classe))
            continue;
        LignesLues registre = lireRegistre(fichier);
        // A readable register adds its names. A register that exists but could not be read is kept
        // with no names and marked unknown, so every lookup reports it. The last three kinds leave
        // the file out of the answer.
        switch (registre.defaut) {
        case Defaut::Aucun:
            m_registres.append({classe, std::move(registre.lignes), false});
            break;
        case Defaut::Illisible:
        case Defaut::TropGrand:
        case Defaut::LigneTropLongue:
        case Defaut::Occupe: // held by another PC all the while
        case Defaut::Injoignable:
            m_registres.append({classe, {}, true});
            break;
        case Defaut::NomRefuse:
        case Defaut::PasUnFichier: // a link or a folder: no register of the program's
        case Defaut::NonEcrit:
            break;
        }
    }
    // The order ignores letter case. The exact comparison only breaks ties such as "cm2" against
    // "CM2", so the answer comes out in the same order on every run.
    std::sort(m_registres.begin(), m_registres.end(), [](const Registre &a, const Registre &b) {
        const int ordre = a.classe.compare(b.classe, Qt::CaseInsensitive);
        return ordre != 0 ? ordre < 0 : a.classe < b.classe;
    });
}

QStringList AutresClasses::classesQuiListent(const QString &nom) const
{
    QStringList classes;
    for (const Registre &registre : m_registres) {
        // An unknown register is reported for every name, readable or not.
        if (registre.inconnu || registre.noms.contains(nom, Qt::CaseInsensitive))
            classes.append(registre.classe);
    }
    return classes;
}

QString enumererClasses(const QStringList &classes)
{
    if (classes.size() == 1)
        return QStringLiteral("la classe ") + classes.first();
    return QStringLiteral("les classes ") + classes.mid(0, classes.size() - 1).join(QStringLiteral(", "))
         + QStringLiteral(" et ") + classes.last();
}

} // namespace tabulo::fichiers
