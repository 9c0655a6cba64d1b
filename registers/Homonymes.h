// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A results file is named after the student alone: two classes that list the
// same name share one results file. The lookup below is what keeps them
// apart: the student dialog refuses such a second name, and nothing that
// deletes or moves a student's results touches a file another class still
// lists.

#include <QList>
#include <QString>
#include <QStringList>

namespace tabulo::fichiers {

// The classes other than saufClasse whose student register lists nom,
// compared without regard to letter case, as a classroom PC's file system
// compares file names: "léa.txt" and "Léa.txt" are one file there. Every
// student register of the working directory counts, whether "CLASSES.txt"
// lists its class or not. A register that is there but cannot be read counts
// as listing the name: what it holds is unknown, and a child's results are
// never deleted on a guess. Sorted, letter case ignored.
QStringList classesQuiListent(const QString &nom, const QString &saufClasse);

// The same lookup for every name of a class: the other classes' registers
// are read once, when it is made, rather than once a name.
class AutresClasses
{
public:
    explicit AutresClasses(const QString &saufClasse);
    QStringList classesQuiListent(const QString &nom) const;

private:
    struct Registre
    {
        QString classe;
        QStringList noms;
        bool inconnu = false; // could not be read: it may list any name
    };
    QList<Registre> m_registres; // in the order of the answer
};

// "la classe CM2", "les classes CE1 et CM2", "les classes CE1, CM1 et CM2".
QString enumererClasses(const QStringList &classes);

} // namespace tabulo::fichiers
