#include "Homonymes.h"

#include "FichiersDonnees.h"

#include <QDir>

#include <algorithm>

namespace tabulo::fichiers {

QStringList classesQuiListent(const QString &nom, const QString &saufClasse)
{
    const QString prefixe = registreEleves(QString()).chopped(4);
    const QString extension = QStringLiteral(".txt");
    QStringList classes;
    const QStringList fichiers = QDir::current().entryList({prefixe + QLatin1Char('*') + extension},
                                                           QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &fichier : fichiers) {
        // The program writes its registers' names in capitals; the filter
        // ignores case.
        if (!fichier.startsWith(prefixe) || !fichier.endsWith(extension))
            continue;
        const QString classe = fichier.sliced(prefixe.size(), fichier.size() - prefixe.size() - extension.size());
        if (classe == saufClasse || refusNom(classe, SorteNom::Classe))
            continue;
        const LignesLues registre = lireRegistre(fichier);
        bool liste = false;
        switch (registre.defaut) {
        case Defaut::Aucun:
            liste = std::any_of(registre.lignes.cbegin(), registre.lignes.cend(), [&nom](const QString &ligne) {
                return ligne.compare(nom, Qt::CaseInsensitive) == 0;
            });
            break;
        case Defaut::Illisible:
        case Defaut::TropGrand:
        case Defaut::LigneTropLongue:
            liste = true;
            break;
        case Defaut::NomRefuse:
        case Defaut::PasUnFichier: // a link or a folder: no register of the program's
        case Defaut::NonEcrit:
            break;
        }
        if (liste)
            classes.append(classe);
    }
    std::sort(classes.begin(), classes.end(), [](const QString &a, const QString &b) {
        const int ordre = a.compare(b, Qt::CaseInsensitive);
        return ordre != 0 ? ordre < 0 : a < b;
    });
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
