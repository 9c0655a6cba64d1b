// SPDX-License-Identifier: GPL-3.0-or-later
// The system's printer in a library of its own, loaded by ImprimanteDifferee
// at the first printed line: Qt Print Support then costs the program's
// launch neither time nor memory.

#include "QtImprimante.h"

extern "C" Q_DECL_EXPORT tabulo::Imprimante *tabulo_imprimante_v1()
{
    return new tabulo::QtImprimante;
}
