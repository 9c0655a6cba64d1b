// SPDX-License-Identifier: GPL-3.0-or-later
#include "Bibliotheque.h"

#include <QCoreApplication>
#include <QLibrary>

#include <memory>
#include <vector>

namespace tabulo {

namespace {

// The libraries that gave a symbol. Their objects are released at exit,
// which leaves the libraries themselves loaded (QLibrary's destructor never
// unloads): what they made may outlive main(). Made on the first use that
// keeps one, after Qt's own record of loaded libraries, so that it goes
// before that record.
std::vector<std::unique_ptr<QLibrary>> &gardees()
{
    static std::vector<std::unique_ptr<QLibrary>> bibliotheques;
    return bibliotheques;
}

} // namespace

QFunctionPointer resoudreDansBibliotheque(const QString &nom, const char *symbole)
{
    // TABULO_MODULES_DEPUIS_PROGRAMME is relative ("../lib/tabulo"): the
    // build lays its tree out as an installation does, so no folder of the
    // machine that built the program is ever written into it.
    const QString chemin = QCoreApplication::applicationDirPath()
        + QStringLiteral("/" TABULO_MODULES_DEPUIS_PROGRAMME "/") + nom;
    auto bibliotheque = std::make_unique<QLibrary>(chemin);
    const QFunctionPointer trouve = bibliotheque->resolve(symbole);
    if (trouve)
        gardees().push_back(std::move(bibliotheque));
    return trouve;
}

} // namespace tabulo
