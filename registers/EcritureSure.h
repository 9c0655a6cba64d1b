// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writing a data file safely: atomic rewrites, whole appends, removals and
// new files under a free name, each under the file's lock and committed only
// while that lock is still this copy's.

#include "Defaut.h"
#include "LectureSure.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tabulo::fichiers {

// Writing, with what went wrong. A rewrite goes to a temporary file
// (".Tabulo-…") in the file's lock folder, which replaces it only once
// complete; so does an append, which first ends a last line that lacks its
// CR LF. A failed one leaves the file as it was, or no file when there was
// none.
Defaut remplacer(const QString &nomFichier, const QStringList &lignes);
Defaut remplacerOctets(const QString &nomFichier, QByteArrayView octets);
Defaut ajouterPartie(const QString &nomFichier, const QString &enregistrement);
// enteteSiVide goes first into a new or empty file.
Defaut ajouterOctets(const QString &nomFichier, QByteArrayView octets, QByteArrayView enteteSiVide = {});

// A register changed in one critical section: read under its lock, its lines
// handed to changer, which returns the lines to write back, or nothing to
// leave the file as it is. An empty list removes the file: a register with no
// names is no register. A read fault stops before changer is called. Another
// PC's change made meanwhile is in what changer gets, never written over.
//
// changer may run more than once: when the lock turns out lost just before
// the write, nothing is written and the change starts again from a fresh
// read. Only its last call is written, so changer derives its answer from
// the lines it is given alone, and whatever it tells its caller on the side
// (a count, a flag) it sets anew on every call, never adds to.
struct ChangementRegistre
{
    LignesLues lu;
    Defaut defaut = Defaut::Aucun; // of the read, the lock or the write
};
ChangementRegistre changerRegistre(const QString &nomFichier,
                                   const std::function<std::optional<QStringList>(const LignesLues &)> &changer);

// ecrireSousNomLibre() of a data file: under the lock of the first name, so
// that two copies do not both pass over it to the same next one, and only
// under a name the validator takes. The name written, or what went wrong.
struct Creation
{
    QString nom;
    Defaut defaut = Defaut::Aucun;
};
Creation creerSousNomLibre(const QString &base, const QString &extension, QByteArrayView octets);

// The plain form: false when anything went wrong, the file as it was.
bool reecrire(const QString &nomFichier, const QStringList &lignes);
bool ajouterEnregistrement(const QString &nomFichier, const QString &enregistrement);
bool supprimer(const QString &nomFichier);
// The removal, with what went wrong (NonEcrit also when there was no file).
Defaut supprimerFichier(const QString &nomFichier);

namespace detail {
// Called once a change is written and its lock found still held, just
// before it replaces the file: the tests let another PC take the lock over
// at that moment, as when this PC stalls there.
void reglerAvantValidation(std::function<void()> crochet);
} // namespace detail

} // namespace tabulo::fichiers
