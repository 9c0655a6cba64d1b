// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Correcting a name without cutting a child off from their history: a
// student's register line, results file and facts file move to the new name
// together, under their locks; a class's register file and its
// "CLASSES.txt" line likewise. "DEFAUT.txt" follows either. A file already
// at the new name is never replaced; a step that fails puts back the ones
// before it.

#include <QString>
#include <QStringList>

namespace tabulo::renommage {

struct Issue
{
    bool fait = false;
    // Why nothing changed, for the teacher's "Erreur" box.
    QString raison;
    // The new student name is another class's: the two children would share
    // one results file. raison says so.
    QStringList autresClasses;
    // Done, but "DEFAUT.txt" could not follow: the teacher is told.
    bool defautNonSuivi = false;
    // The old name is also another class's (listed before that was refused):
    // its files may hold that child's games too, so they were copied to the
    // new name rather than moved.
    QStringList copiesPour;
};

Issue renommerEleve(const QString &classe, const QString &ancien, const QString &nouveau);
Issue renommerClasse(const QString &ancien, const QString &nouveau);

} // namespace tabulo::renommage
