// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The user's settings kept out of the tests' way: the whole test process
// writes them to a folder of its own.

#include <QCoreApplication>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include "MotDePasse.h"

namespace tabulo::essais {

// The settings of the whole test process go to a folder of its own, under the
// names main() gives the program; the machine's system-wide password file,
// should it have one, is out of the way too.
inline QString isolerReglages()
{
    static QTemporaryDir dossier;
    QCoreApplication::setOrganizationName(QStringLiteral("Tabulo"));
    QCoreApplication::setApplicationName(QStringLiteral("Tabulo"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dossier.path());
    motdepasse::setFichierSysteme(dossier.filePath(QStringLiteral("systeme/Tabulo.conf")));
    QSettings::setDefaultFormat(QSettings::NativeFormat);
    return dossier.path();
}

inline QString fichierReglages()
{
    return QSettings().fileName();
}

inline void effacerReglages()
{
    QSettings reglages;
    reglages.clear();
    reglages.sync();
}

} // namespace tabulo::essais
