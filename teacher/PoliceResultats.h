// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The records' font in both results windows: their columns line up only in
// a fixed-width font.

#include "Style.h"

#include <QFont>

namespace tabulo {

inline QFont policeResultats()
{
    return police(QStringLiteral("Courier New"), 12);
}

} // namespace tabulo
