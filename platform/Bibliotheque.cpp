#include "Bibliotheque.h"

#include <QCoreApplication>
#include <QLibrary>

namespace tabulo {

QFunctionPointer resoudreDansBibliotheque(const QString &nom, const char *symbole)
{
    // TABULO_MODULES_DEPUIS_PROGRAMME is relative ("../lib/tabulo"): the
    // build lays its tree out as an installation does, so no folder of the
    // machine that built the program is ever written into it.
    const QString chemin = QCoreApplication::applicationDirPath()
        + QStringLiteral("/" TABULO_MODULES_DEPUIS_PROGRAMME "/") + nom;
    // Kept, never unloaded, once it has given the symbol.
    auto *bibliotheque = new QLibrary(chemin);
    if (QFunctionPointer trouve = bibliotheque->resolve(symbole))
        return trouve;
    delete bibliotheque;
    return nullptr;
}

} // namespace tabulo
