#include "Bibliotheque.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace tabulo {

QFunctionPointer résoudreDansBibliothèque(const QString &nom, const char *symbole,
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
        auto *bibliothèque = new QLibrary(chemin);
        if (QFunctionPointer trouvé = bibliothèque->resolve(symbole))
            return trouvé;
        delete bibliothèque;
    }
    return nullptr;
}

} // namespace tabulo
