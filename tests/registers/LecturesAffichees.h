// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a failed QCOMPARE of the readers' answers prints: the lines or text,
// the fault's number and whether the file was absent.

#include "LectureSure.h"

#include <QTest>

namespace tabulo::fichiers {

inline char *toString(const LignesLues &lu)
{
    return QTest::toString(QStringLiteral("{%1, defaut %2%3}")
                               .arg(lu.lignes.join(QStringLiteral(" | ")))
                               .arg(int(lu.defaut))
                               .arg(lu.absent ? QStringLiteral(", absent") : QString()));
}

inline char *toString(const TexteLu &lu)
{
    return QTest::toString(QStringLiteral("{%1, defaut %2%3}")
                               .arg(lu.texte)
                               .arg(int(lu.defaut))
                               .arg(lu.absent ? QStringLiteral(", absent") : QString()));
}

inline char *toString(const Presence &presence)
{
    return QTest::toString(QStringLiteral("{defaut %1%2}")
                               .arg(int(presence.defaut))
                               .arg(presence.absent ? QStringLiteral(", absent") : QString()));
}

} // namespace tabulo::fichiers
