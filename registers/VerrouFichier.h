// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The lock file beside each data file. The data folder may be shared by the
// PCs of a classroom (a folder of the school's server, mounted on each), and
// no lock of the operating system reaches across such a share: every read
// and every change of a data file is a short critical section under a lock
// ".<file>.lock", a folder made exclusively (mkdir() is exclusive on every
// file server) with a file "detenteur" in it that says who made it (process,
// PC, and a token of its own). A lock file of that name, as earlier versions
// made them, is judged alike. A change never interleaves with another
// copy's, and a reader never sees half a record.
//
// A PC that stalls (frozen, or off the network) while it holds a lock may
// find on its return that the others took the lock over as stale: every
// writer prepares its change inside the lock's folder (see dossier()) and
// asks encoreTenu() before it commits, and starts again from a fresh read,
// or gives up, rather than write over what was done meanwhile.

#include "Defaut.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>

namespace tabulo::fichiers {

// The lock file of a data file, relative like it.
QString fichierVerrou(const QString &nomFichier);

// The readers and writers of the data files take their lock themselves; a
// caller holds one only to make a read and a write one step
// (changerRegistre). Held again by the same thread for the same file, it is
// the same lock, not a wait for itself.
class VerrouFichier
{
public:
    explicit VerrouFichier(const QString &nomFichier);
    ~VerrouFichier();
    VerrouFichier(const VerrouFichier &) = delete;
    VerrouFichier &operator=(const VerrouFichier &) = delete;

    // Aucun once held; Occupe when another copy kept it past the wait, or
    // when what holds the lock's name is no lock (a pipe, a link, a folder,
    // a file too large), which is never opened to wait on. A folder where no
    // lock file can be made (read-only, full) has no one to coordinate with
    // that this copy could reach: the operation then runs as it always did,
    // and fails or succeeds on its own. Injoignable when the folder itself
    // does not answer for a few seconds (the PC's client lost the server);
    // NonEcrit when the lock's folder could be made but not its holder's
    // file (a disk full, a quota): a lock that names no one is no lock, and
    // no change is made without one. A read, which changes nothing, then
    // reads as in a folder where no lock can be made.
    Defaut defaut() const { return m_defaut; }

    // Whether the lock file is still this copy's own, looked at now: asked
    // just before a change is committed. Once false, perdu() stays true for
    // every holder of this lock in this thread.
    bool encoreTenu() const;
    bool perdu() const;
    // Said by a writer whose commit found the lock's folder gone.
    void tenirPourPerdu() const;
    // Said by a writer whose replacement stopped half-way, the old file
    // removed and the new one still in dossier(): the lock is left as it
    // is when released, and whoever takes it over next, this copy
    // included, puts the new file in place before anything else.
    void laisserPourReprise() const;

    // Where a change is written before it replaces the data file: inside
    // the lock's own folder, under a name of this copy's alone. A lock taken
    // over while its holder stalled is moved aside with all it holds, so the
    // holder's late rename finds nothing and fails, and never writes over
    // what the other PC did: no look at the lock just before the rename
    // could promise that, as the PC may stall between the two. Empty where
    // no lock could be made: the working directory then.
    QByteArray dossier() const;

private:
    friend Defaut sousVerrou(const QString &, const std::function<Defaut(const VerrouFichier &)> &);
    QString m_chemin;
    Defaut m_defaut = Defaut::Aucun;
    bool m_tenu = false;
    bool m_imbrique = false;
};

// Runs operation under the lock of nomFichier, again from the start when the
// lock turned out lost at its commit (see encoreTenu), for as long as a lock
// is waited for: then Occupe. Within a holder of the same lock, once: the outermost starts
// again, from its own fresh read.
Defaut sousVerrou(const QString &nomFichier, const std::function<Defaut(const VerrouFichier &)> &operation);

// Who kept the lock this thread last gave up waiting for (Occupe): another
// PC, or a copy of this PC, under this account or another one (a
// child's session while the teacher's is open). The busy message says it.
struct Occupant
{
    bool cePoste = false;
    QString compte; // the other account's name; empty for this account's own copy
};
Occupant dernierOccupant();

// Called with true when this thread starts waiting on a lock another copy
// holds, and with false once the wait is over: the application shows a wait
// cursor meanwhile. The file layer knows no windows.
void installerAttenteVerrou(std::function<void(bool attend)> attente);

namespace detail {
// How long a lock is waited for, and after how long a lock seen unchanged is
// taken for one a crashed PC left; tests shorten them. An empty lock (its
// maker died between creating it and writing into it) is taken over sooner.
struct DelaisVerrou
{
    std::chrono::milliseconds attente;
    std::chrono::milliseconds perime;
    std::chrono::milliseconds vide{1000};
    // How long a folder that answers every look with an error (no "none",
    // no "not allowed": a client reconnecting, or gone) is asked again.
    std::chrono::milliseconds injoignable{4000};
};
DelaisVerrou delaisVerrou();
void reglerDelaisVerrou(DelaisVerrou delais);

// Called when a lock has been judged stale, just before it is taken away:
// the tests let another copy take it over at that moment.
void reglerAvantRetraitPerime(std::function<void()> crochet);

// Makes every look at a lock's name fail with this error (0: none), as
// through a mount whose client has lost its server: the tests' dead mount.
void reglerPanneDossier(int erreur);

// A lock's holder file holds a few lines; anything larger is no lock.
inline constexpr qint64 tailleMaximaleVerrou = 1024;
} // namespace detail

} // namespace tabulo::fichiers
