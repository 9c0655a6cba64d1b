// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Libraries the program loads at run time.

#include <QFunctionPointer>
#include <QString>

namespace tabulo {

// The symbol of the library named (without prefix or suffix), taken from the
// program's library folder, found from the program's own folder by the same
// relative path in the build tree, in an installed copy and in the package.
// Null when the library or the symbol is missing. A library that gave its
// symbol is never unloaded: what it made may outlive the call.
QFunctionPointer resoudreDansBibliotheque(const QString &nom, const char *symbole);

} // namespace tabulo
