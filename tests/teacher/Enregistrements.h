// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Records as the game writes them, shared by the tests that read them back:
// two of table 7, and one of table 3 whose negative score shifts a column.

#include <QString>

namespace tabulo::essais {

inline const QString r7a = QStringLiteral(" 7    15    92    150   05/03/2008");
inline const QString r3 = QStringLiteral(" 3     3    -5    400   28/02/2008");
inline const QString r7b = QStringLiteral(" 7    20   100     62   01/01/2008");

} // namespace tabulo::essais
