#pragma once

// Libraries the program loads at run time, found where an installed copy,
// a copy beside the program and the build each leave them.

#include <QFunctionPointer>
#include <QString>

namespace tabulo {

// The symbol of the library named (without prefix or suffix), from the first
// place that has it: the installed lib/tabulo, the program's own folder,
// then dossierConstruction. Null when none has it. A library that gave its
// symbol is never unloaded: what it made may outlive the call.
QFunctionPointer resoudreDansBibliotheque(const QString &nom, const char *symbole,
                                         const QString &dossierConstruction);

} // namespace tabulo
