// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the two results windows show, read from the data files. A file that
// is there but cannot be read is a fault the window tells, naming the file,
// never an empty listing.

#include "FichiersDonnees.h"

#include <QString>
#include <QStringList>

namespace tabulo::lecture {

struct Lu
{
    QString texte;        // the chosen student's results file, whole
    QStringList elements; // the listing of one table
    fichiers::Defaut defaut = fichiers::Defaut::Aucun;
    QString fichier; // the file at fault

    // The sentence of the "Erreur" box, empty when all was read.
    QString message() const;
};

// The chosen student's results file, whole; empty when there is none.
Lu resultatsEleve(const QString &eleve);

// Every student of the class's register, in file order: the name, the
// student's records of the table, then an empty item. Empty when the
// register is missing.
Lu resultatsTable(const QString &classe, int table);

} // namespace tabulo::lecture
