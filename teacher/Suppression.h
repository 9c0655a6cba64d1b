// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The file work of the two deletions: a student leaves their class with their
// results (the results file and the facts file), a class leaves with its
// students' results. The menu handlers ask
// for confirmation and update the main window; this layer touches files only.
//
// Every register a deletion will rewrite is read before anything is deleted:
// one that is there but cannot be read stops the deletion with nothing
// touched, rather than being taken for an empty register. After that, every
// step either completes or leaves the files in a state the program itself can
// reach (a student without results, a class without students), so a failure
// part-way never leaves a register naming what is gone, nor a results file
// that no register names because of it.
//
// Another PC of the class may change the same registers meanwhile: each
// register is read again under its lock when a name leaves it, and only the
// names this deletion removes leave it.

#include "FichiersDonnees.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tabulo::suppression {

enum class Issue {
    Fait,
    // The register to work on is missing (a default student that outlived
    // its class) or its class name is refused: stopped, nothing else touched.
    RegistreManquant,
    Illisible,      // a register could not be read (fichier, defaut): nothing touched
    // A results or facts file could not be deleted (fichier; defaut when its
    // name is held by what is no file): registers unchanged.
    EchecResultats,
    EchecRegistre,  // the student register could not be rewritten or deleted
    EchecClasses,   // "CLASSES.txt" could not be rewritten or deleted
    // Students were added to the class from another PC while its students'
    // results were deleted: they stay, and so does the class.
    ClasseGardee,
};

// A student whose results stayed on the disk: the classes named here list
// the same name and share the files.
struct ResultatsGardes
{
    QString eleve;
    QStringList classes;
};

struct IssueSuppression
{
    Issue issue = Issue::Fait;
    // The student was the last of the class: the register went, and the
    // class left "CLASSES.txt" (unless that failed).
    bool classeVidee = false;
    // For Illisible: the register and why it could not be read; for
    // EchecResultats, the file that stayed.
    QString fichier;
    // For EchecResultats: the files of that student that went before it
    // stopped (the results file, when only the facts file stayed).
    QStringList effaces;
    fichiers::Defaut defaut = fichiers::Defaut::Aucun;
    // The students who left the register (the whole class's, in file order).
    QStringList eleves;
    // Results left where they were because another class lists the name.
    QList<ResultatsGardes> gardes;
};

IssueSuppression supprimerEleve(const QString &eleve, const QString &classe);
IssueSuppression supprimerClasse(const QString &classe);

enum class Retrait {
    Retire,          // the file was rewritten without the name
    FichierSupprime, // the name was the file's only content: the file went
    NomAbsent,       // the name is not in the file, which is left untouched
    Echec,
};

// "DEFAUT.txt" when it names the deleted student of the class, or any
// student of the class when eleve is empty: the next start would otherwise
// choose someone no register lists. False when it is there and could not go.
bool enleverDefaut(const QString &classe, const QString &eleve);

// Removes every line equal to one of the names (exact comparison) from a
// register, read again under its lock. A register is removed rather than
// left with no lines.
Retrait retirerNoms(const QString &fichier, const QStringList &noms);

} // namespace tabulo::suppression
