// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The names of the data files, and which names a class, a student or a
// written line may take: what the file system, Windows and the code page
// refuse, and the names that would stand for one of the program's files.

#include <QString>
#include <QStringList>

#include <optional>

namespace tabulo::fichiers {

inline const QString fichierClasses = QStringLiteral("CLASSES.txt");
inline const QString fichierDefaut = QStringLiteral("DEFAUT.txt");

enum class SorteNom { Classe, Eleve };

// Why a name may not become (part of) a file name, or nothing when it may.
// The message is written for a child or a teacher, in French, one sentence.
std::optional<QString> refusNom(const QString &nom, SorteNom sorte);

// "ELEVES" + class + ".txt" and student + ".txt".
QString registreEleves(const QString &classe);
QString fichierResultats(const QString &eleve);

// The results file of a student whose name may have one. A name the
// validator refuses (a hand-edited register) has no results, even if a file
// of that name exists: "CLASSES" must not read or delete the class register
// as results. Whether the file is there, and readable, its reader says
// (absent, or the fault), or presence().
std::optional<QString> resultatsPermis(const QString &eleve);

// The longest name the validator may accept, in characters: one of plain
// ASCII letters, whose file name takes one byte a character. The edit boxes
// and the register reader are bounded by it.
qsizetype longueurMaximaleNom(SorteNom sorte);

// Why a name may not be handed to the readers and writers (a plain file
// name of the working directory), or nothing when it may.
std::optional<QString> refusNomFichier(const QString &nomFichier);

// Why lines cannot be written to a file ("« Łukasz » : Ce nom ne peut pas être
// utilisé : …", the validator's words), or nothing when they can.
std::optional<QString> refusEcriture(const QStringList &lignes);

namespace detail {
// "« name »", as the messages quote a name.
QString enCitation(const QString &nom);
// A line holding a line end would come back as two lines.
bool contientFinDeLigne(const QString &texte);
} // namespace detail

} // namespace tabulo::fichiers
