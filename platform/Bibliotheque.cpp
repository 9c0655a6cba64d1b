#include "Bibliotheque.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace tabulo {

QFunctionPointer resoudreDansBibliotheque(const QString &nom, const char *symbole,
                                         const QString &dossierConstruction)
{
    const QString dossierProgramme = QCoreApplication::applicationDirPath();
    QStringList chemins = {
        dossierProgramme + QStringLiteral("/../lib/tabulo/") + nom,
        dossierProgramme + QLatin1Char('/') + nom,
    };
    if (!dossierConstruction.isEmpty())
        chemins << dossierConstruction + QLatin1Char('/') + nom;
    for (const QString &chemin : std::as_const(chemins)) {
        // Kept, never unloaded, once it has given the symbol.
        auto *bibliotheque = new QLibrary(chemin);
        if (QFunctionPointer trouve = bibliotheque->resolve(symbole))
            return trouve;
        delete bibliotheque;
    }
    return nullptr;
}

} // namespace tabulo
