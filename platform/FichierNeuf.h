// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// New files of the working directory, as every writer of the program makes
// them on a local disk or on the school's file server: a temporary file that
// a crash may leave behind and the next start removes, a file under a free
// name that never replaces one already there, and a removal that waits out a
// server still closing the file for another PC. Qt Core only: the data files
// below the windows and the printer beside them both use it.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <chrono>
#include <functional>

#include <sys/stat.h>

namespace tabulo::fichiers {

// This PC, as its lock and temporary files name it: the machine's id and its
// host name, so that two PCs sharing a folder tell their files apart. Two
// PCs cloned from one image with the same machine id look like one.
QByteArray identitePoste();
QByteArray hotePoste();
QByteArray machinePoste();
// Whether a process of this PC is still there (a stopped one is, a zombie
// is not).
bool processusVivant(qint64 pid);

// A temporary file of the working directory, open for writing. Its name
// (".Tabulo-<pid>-<PC>-<random>.tmp") says which process of which PC makes
// it, so that the clean-up at start can tell a left-over from a live one on
// another PC, which a lock on the file would not tell across a share.
struct Temporaire
{
    int fd = -1;
    QByteArray nom;
};
// Made in dossier when one is given (a lock's folder, where a rewrite
// prepares its file), else in the working directory; nom is the path.
// remplacement: the file is to replace one that is there, and its name says
// so (".Tabulo-….remplace.tmp"): should the replacement stop half-way, with
// the old file removed and this one not yet renamed, it is the only copy of
// the data, and is put in place rather than removed (estRemplacement()).
Temporaire creerTemporaire(const QByteArray &dossier = {}, bool remplacement = false);
// A name of that form, nothing created: where a lock judged stale is moved
// before it is removed.
QByteArray nomTemporaire();
// Whether a name in a folder is of that form; and one made for a replacement.
bool estTemporaire(QByteArrayView nom);
bool estRemplacement(QByteArrayView nom);
// Whether a name in a lock's folder is what a file removed while still open
// leaves there for a while: one of the program's temporary files, or the
// name a network file system gives such a file (".fuse_hidden…" of a FUSE
// client, ".nfs…" of NFS).
bool estReste(QByteArrayView nom);
// The file that names a lock's holder, inside the lock's folder.
inline constexpr char fichierDetenteur[] = "detenteur";
// Removes what a rewrite, or a removal while the file was open, left in a
// lock's folder (estReste()).
void retirerTemporairesDe(const QByteArray &dossier);
// Removes a lock's folder whole: its holder's file, what a rewrite left in
// it, then the folder itself, one try each (the callers decide what to wait
// for). False with errno when the folder stays.
bool retirerDossierVerrou(const QByteArray &dossier);

// The temporary files that cannot be in use any more: this PC's own whose
// process is gone, and any older than a rewrite could ever take (by this
// PC's clock against the server's, which may differ by minutes: hence the
// generous age). Removed; how many went. Run at start.
inline constexpr std::chrono::minutes ageTemporaireAbandonne{30};
int nettoyerTemporaires();

// Removes a file, retrying for a short while where the server refuses
// because another PC still has it open (EBUSY, as an SMB share answers), or
// where the client lost its connection for a moment (EIO, as smbnetfs does
// while it reconnects). A missing file counts as removed.
bool retirer(const QByteArray &chemin);
// rename() and open(), retried alike; open() gives the descriptor or -1.
bool renommer(const QByteArray &de, const QByteArray &vers);
// A rename that never replaces what holds the name: EEXIST then. Where the
// file system cannot promise that (FUSE clients that know no such flag), the
// name is looked at just before a plain rename, which the callers' lock
// makes enough.
bool renommerSansRemplacer(const QByteArray &de, const QByteArray &vers);
int ouvrir(const QByteArray &chemin, int drapeaux, unsigned mode = 0);
// lstat(), retried alike; 0 or -1 with errno.
int etatDuNom(const QByteArray &chemin, struct stat *etat);

// fstat() that asks the file server rather than what this PC remembers of
// the file: a FUSE client (smbnetfs, sshfs) keeps a file's size for a
// moment, and would end a read, or place an append, at the size it had
// before another PC's write.
int etatFrais(int fd, struct stat *etat);

// Every byte, through short writes and interruptions.
bool toutEcrire(int fd, QByteArrayView octets);

// The first of "base.extension", "base (2).extension" … "base (999).extension"
// that nothing of the working directory holds (a file, a folder, a link even
// to nothing), or an empty text when all are taken.
QString nomLibre(const QString &base, const QString &extension);

// A new file under the first free name of nomLibre(), created exclusively
// under that name: a file already there (a teacher's annotated copy in a
// spreadsheet, say) is never replaced, even by another PC writing the same
// name at the same moment. No link() is involved, which an SMB share refuses.
// A write that fails removes the file again. nomPermis, when given, may
// refuse a name before anything is created.
struct FichierLibre
{
    enum class Issue { Ecrit, AucunNomLibre, NomRefuse, NonEcrit };
    QString nom;
    Issue issue = Issue::NonEcrit;
};
FichierLibre ecrireSousNomLibre(const QString &base, const QString &extension, QByteArrayView octets,
                                const std::function<bool(const QString &)> &nomPermis = {});

namespace detail {
// Another PC's host name and machine id for this process: the tests make two
// PCs of two processes of one machine.
void reglerPoste(const QByteArray &hote, const QByteArray &machine);
} // namespace detail

} // namespace tabulo::fichiers
