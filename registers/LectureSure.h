// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading a data file safely: only a regular file of the working directory,
// never through a link, never a pipe or a device, never more than the
// program reads, under the file's lock; a fault is told from a missing file.

#include "Defaut.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <sys/stat.h>

namespace tabulo::fichiers {

// What a reader hands back. A missing file is no fault: it reads as nothing,
// as it always has; a file that is there but cannot be read is one, so that
// no caller takes it for an empty one and writes over it. These are the only
// readers of the data files: every caller hears of a fault.
struct LignesLues
{
    QStringList lignes;
    Defaut defaut = Defaut::Aucun;
    bool absent = false;

    bool operator==(const LignesLues &) const = default;
};

struct TexteLu
{
    QString texte;
    Defaut defaut = Defaut::Aucun;
    bool absent = false;

    bool operator==(const TexteLu &) const = default;
};

// The bytes of a regular file of at most tailleMaximale bytes.
struct OctetsLus
{
    QByteArray octets;
    Defaut defaut = Defaut::Aucun;
    bool absent = false;

    bool operator==(const OctetsLus &) const = default;
};
OctetsLus lireOctets(const QString &nomFichier, qint64 tailleMaximale);
// The same of a file open for reading, its lock held: etat is its state,
// asked of the file server.
OctetsLus lireOuvert(int fd, qint64 tailleMaximale, struct stat &etat);

// Files of at most these sizes are read; a larger one is a fault, never read
// whole into memory.
inline constexpr qint64 tailleMaximaleRegistre = 4 * 1024 * 1024;
inline constexpr qint64 tailleMaximaleResultats = 16 * 1024 * 1024;

// A register ("CLASSES.txt", a student register, "DEFAUT.txt"): every line
// must be short enough to be a name. A byte-order mark says the file is UTF-8
// or UTF-16 (saved by a modern editor); without one it is Windows-1252.
LignesLues lireRegistre(const QString &nomFichier);
// A results file, as lines or whole: Windows-1252, the records' own, after
// the mark of a UTF-8 file if any.
LignesLues lireResultats(const QString &nomFichier);
TexteLu lireResultatsEntiers(const QString &nomFichier);

// What holds a name of the working directory, looked at without following
// a link and without opening it, for the callers that move or remove a file
// rather than read it. Like a reader's: absent when nothing holds the name;
// else a regular file (no fault), or the fault that keeps the program off it
// (a link, a folder, a pipe or a device: PasUnFichier; a folder that will
// not say: Illisible; a refused name: NomRefuse). Whatever is not absent is
// something the caller must not take for nothing.
struct Presence
{
    Defaut defaut = Defaut::Aucun;
    bool absent = false;

    bool operator==(const Presence &) const = default;
};
Presence presence(const QString &nomFichier);

// Whether a student has results to show: a name that may have a results
// file (resultatsPermis), and something at that name. A fault counts: the
// reader then tells it, naming the file, rather than the entry stay off.
bool resultatsALire(const QString &eleve);

namespace detail {
// What the readers make of a file's bytes, reachable for the fuzz tests:
// the text, decoded after its byte-order mark if any, then its lines, each
// no longer than longueurMaximaleLigne characters (else LigneTropLongue and
// no lines); a negative bound takes any length.
QString texteDepuisOctets(QByteArrayView octets);
LignesLues lignesDepuisOctets(QByteArrayView octets, qsizetype longueurMaximaleLigne);
} // namespace detail

} // namespace tabulo::fichiers
