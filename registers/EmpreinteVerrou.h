// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a data file's lock looks like from this PC, looked at now: the
// folder made exclusively at the lock's name and the file in it that names
// its holder (see VerrouFichier.h), read so that a pipe, a device or a link
// planted there can neither block nor feed the program, and so that a
// share's passing failures are not taken for another lock.

#include <QByteArray>

namespace tabulo::fichiers {

// What tells one lock from the next: the inodes, sizes and times of its
// folder and of the file in it that names its holder, and that file's
// content. A name held by anything else than such a folder, or than the
// small regular file that earlier versions made their locks of, is no lock:
// it is looked at with lstat() alone, never opened, so that a pipe, a device
// or a link planted there can neither block nor feed the program.
struct EmpreinteVerrou
{
    bool verrou = false;
    bool dossier = false; // a folder with its holder's file, else a lock file of an earlier version
    // A holder's file there that cannot be looked at or read just now (a
    // share reconnecting, a file being removed while another PC still has
    // it open): a lock all the same, judged stale as late as any.
    bool illisible = false;
    QByteArray etat;
    QByteArray contenu;
    // A holder's file that a share answers about now with "none", now with
    // an error, while it goes, is one state, not a lock changing hands.
    bool operator==(const EmpreinteVerrou &autre) const
    {
        return verrou == autre.verrou && dossier == autre.dossier && etat == autre.etat && contenu == autre.contenu;
    }
};

// The file in a lock's folder that names its holder.
QByteArray detenteurDe(const QByteArray &verrou);

// The lock as it is now. Given the look before (vue), what has not changed
// since is not read again: an SMB server refuses to remove a file that any
// PC holds open, and copies that opened the lock at every look would keep
// its holder from ever removing it.
EmpreinteVerrou lireVerrou(const QByteArray &chemin, const EmpreinteVerrou *vue = nullptr);

// The same for the lock's holder, asked again while the share fails.
EmpreinteVerrou lireSonVerrou(const QByteArray &chemin);

} // namespace tabulo::fichiers
