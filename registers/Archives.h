// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Past school years kept apart: "Archives/<classe> <année>-<année+1>/" in the
// working directory holds the results and facts files a class had, as they
// were, for a person to read. Files move there whole (a rename on the same
// disk), so every file is at any moment either in its place or archived.

#include "FichiersDonnees.h"

#include <QDate>
#include <QString>

namespace tabulo::fichiers {

inline const QString dossierArchives = QStringLiteral("Archives");

// The school year a day belongs to, as French schools count it: from August
// to July. "2026-2027" for 13/12/2026 and for 01/08/2026, "2025-2026" for
// 31/07/2026.
QString anneeScolaire(const QDate &jour);

// A new folder "Archives/<nom>", or "Archives/<nom> (2)" … when that is
// taken: an earlier archive is never added to nor replaced. "Archives" is
// made when missing, and must be a real folder, not a link. The folder's
// path relative to the working directory, or an empty text.
QString creerDossierArchive(const QString &nom);

// Moves a regular file of the working directory into such a folder, under
// its own name, never replacing what is there. A link, a folder or anything
// else at the name is left where it is.
Defaut archiver(const QString &nomFichier, const QString &dossier);

} // namespace tabulo::fichiers
