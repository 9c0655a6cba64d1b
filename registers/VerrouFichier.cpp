// SPDX-License-Identifier: GPL-3.0-or-later
#include "VerrouFichier.h"

#include "EmpreinteVerrou.h"
#include "FichierNeuf.h"

#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <cerrno>
#include <thread>

#include <cstdio>
#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tabulo::fichiers {

namespace {

// A live copy holds a lock for the few milliseconds of one read or one write,
// under a second even for a 4 MB register on a slow share: one seen unchanged
// for ten seconds was left by a PC that crashed or lost the network. The wait
// outlasts that, so the first copy behind such a lock takes it over rather
// than give up.
detail::DelaisVerrou delais{std::chrono::milliseconds(12000), std::chrono::milliseconds(10000)};

// A file name takes at most 255 bytes: the lock of a name too long for its
// lock's name is the lock of its beginning. Two long names may then share
// one lock, which only makes them wait for each other. (Kept 7 bytes short
// of the limit, as the locks of earlier versions were.)
constexpr qsizetype longueurMaximaleNomVerrou = 255 - 7;

// A lock this thread holds, by absolute path.
struct Tenu
{
    int fois = 0;
    QByteArray contenu; // what this copy wrote into it
    bool perdu = false; // found someone else's, or gone, at a commit
    bool laisse = false; // left for whoever takes it next (laisserPourReprise)
    QElapsedTimer depuis; // since it was made
};
thread_local QHash<QString, Tenu> verrousTenus;

// The locks every thread of this process holds, by their content: a lock
// file of this process that none holds was left by a release that could not
// remove it, and is taken over at once rather than waited for by its maker.
std::mutex gardeContenus;
QSet<QByteArray> contenusTenus;

void tenir(const QByteArray &contenu, bool oui)
{
    const std::lock_guard garde(gardeContenus);
    if (oui)
        contenusTenus.insert(contenu);
    else
        contenusTenus.remove(contenu);
}

bool tenuIci(const QByteArray &contenu)
{
    const std::lock_guard garde(gardeContenus);
    return contenusTenus.contains(contenu);
}

// The tests' dead mount (see detail::reglerPanneDossier()).
std::atomic<int> panneDossier{0};

int creerDossierVerrou(const QByteArray &chemin)
{
    if (const int panne = panneDossier.load()) {
        errno = panne;
        return -1;
    }
    return ::mkdir(chemin.constData(), 0777);
}

int etatVerrou(const QByteArray &chemin, struct stat *etat)
{
    if (const int panne = panneDossier.load()) {
        errno = panne;
        return -1;
    }
    return ::lstat(chemin.constData(), etat);
}

// An error that says nothing of the file and all of the way to it: the
// client lost its server, or the network is down. Waited out a moment (a
// client reconnects), then said as such, never taken for a busy file.
bool erreurDeReseau(int erreur)
{
    switch (erreur) {
    case ENOTCONN:
    case EIO:
    case ETIMEDOUT:
    case ECONNABORTED:
    case ECONNRESET:
    case ECONNREFUSED:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ENETRESET:
    case ESTALE:
    case ENODEV:
    case ENXIO:
        return true;
    default:
        return false;
    }
}

std::function<void(bool)> &attenteVerrou()
{
    static std::function<void(bool)> attente;
    return attente;
}

// Process, program, host, machine id, then a token of this lock alone: the
// first four as the locks of earlier versions wrote them, so that one of
// those left by a crash is judged alike.
QByteArray contenuVerrou()
{
    QByteArray jeton(16, Qt::Uninitialized);
    QRandomGenerator::global()->generate(reinterpret_cast<quint32 *>(jeton.data()),
                                         reinterpret_cast<quint32 *>(jeton.data() + jeton.size()));
    return QByteArray::number(qint64(::getpid())) + "\nTabulo\n" + hotePoste() + '\n' + machinePoste() + '\n'
         + jeton.toHex() + '\n';
}

// Who holds a lock, as far as this PC can tell. A lock of this PC is its
// process's for as long as that lives, and no longer (a kill, a crash); one
// of another PC, or one without a maker yet, can only be timed.
enum class Detenteur { VivantIci, MortIci, Ailleurs };

Detenteur detenteur(const QByteArray &contenu)
{
    const QList<QByteArray> lignes = contenu.split('\n');
    if (lignes.size() < 4 || lignes[2] != hotePoste() || lignes[3] != machinePoste())
        return Detenteur::Ailleurs;
    bool lu = false;
    const qint64 pid = lignes[0].toLongLong(&lu);
    if (lu && pid == qint64(::getpid()))
        return tenuIci(contenu) ? Detenteur::VivantIci : Detenteur::MortIci;
    return lu && processusVivant(pid) ? Detenteur::VivantIci : Detenteur::MortIci;
}

bool retirerPerime(const QByteArray &chemin, const EmpreinteVerrou &vue);
bool reprendreRemplacement(const QByteArray &chemin, const EmpreinteVerrou &empreinte);

// The accounts of one group may share the class folder (writable by the
// group, setgid): whichever takes over a lock another account's killed copy
// left must be able to empty and remove it, whatever umask its maker had.
void ouvrirAuGroupe(const QByteArray &verrou, int detenteur)
{
    struct stat parent {};
    const QByteArray dossier = QFile::encodeName(QFileInfo(QFile::decodeName(verrou)).absolutePath());
    if (::stat(dossier.constData(), &parent) != 0 || !(parent.st_mode & S_IWGRP))
        return;
    struct stat etat {};
    // A share that keeps no modes refuses: nothing to do there.
    if (::lstat(verrou.constData(), &etat) == 0 && S_ISDIR(etat.st_mode))
        (void)::chmod(verrou.constData(), (etat.st_mode & 07777) | S_IRWXG);
    if (::fstat(detenteur, &etat) == 0)
        (void)::fchmod(detenteur, (etat.st_mode & 07777) | S_IRGRP | S_IWGRP);
}

thread_local Occupant occupant;

// Who holds a lock of this PC: this account's other copy, or the session
// of another account of the same PC.
Occupant occupantIci(const QByteArray &contenu)
{
    Occupant qui;
    qui.cePoste = true;
    struct stat etat {};
    const QByteArray processus = "/proc/" + contenu.left(contenu.indexOf('\n'));
    if (::stat(processus.constData(), &etat) != 0 || etat.st_uid == ::getuid())
        return qui;
    struct passwd compte {};
    struct passwd *trouve = nullptr;
    char place[1024];
    if (::getpwuid_r(etat.st_uid, &compte, place, sizeof place, &trouve) == 0 && trouve)
        qui.compte = QString::fromLocal8Bit(trouve->pw_name);
    else
        qui.compte = QString::number(etat.st_uid);
    return qui;
}

// A lock removed whole: its holder's file, then its folder; or the lock file
// of an earlier version. A server still closing the holder's file for a PC
// that read it refuses for a moment, and is asked again. nomPropre: the
// name is this copy's alone (a lock moved aside), which no other copy can
// reuse meanwhile.
bool retirerVerrou(const QByteArray &chemin, bool nomPropre = false)
{
    struct stat etat {};
    if (etatVerrou(chemin, &etat) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(etat.st_mode))
        return retirer(chemin);
    if (!retirer(detenteurDe(chemin)))
        return false;
    // An SMB server keeps a removed file until the last PC that looked at it
    // lets go of it: the folder is not empty until then. A rewrite that
    // stalled may have left its file in it too.
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (int tour = 0;; ++tour) {
        if (::rmdir(chemin.constData()) == 0 || errno == ENOENT)
            return true;
        const int erreur = errno;
        if (erreur == ENOTEMPTY && tour % 10 == 0)
            retirerTemporairesDe(chemin);
        if (erreur != EBUSY && erreur != ENOTEMPTY && (erreur != EIO || !nomPropre))
            break;
        if (std::chrono::steady_clock::now() >= fin)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // An error that may have come once the folder was gone (a share
    // reconnecting): the folder there now may be another copy's new lock,
    // still without its holder's file. Moved aside, looked at, and put back
    // if it is.
    if (nomPropre || ::lstat(chemin.constData(), &etat) != 0)
        return errno == ENOENT;
    EmpreinteVerrou vide;
    vide.verrou = vide.dossier = true;
    return retirerPerime(chemin, vide);
}

// What a release could not finish on a share that refused for now, kept
// to be tried again at a later operation of this process. Releases may run
// on the storing thread as well as on the window's.
template <typename T>
class EnAttente
{
public:
    void ajouter(T element)
    {
        const std::lock_guard garde(m_garde);
        m_elements.append(std::move(element));
    }

    // fini(element) says whether it is dealt with; the others stay, ahead
    // of any added meanwhile, for the next try.
    template <typename Fini>
    void reprendre(Fini fini)
    {
        QList<T> elements;
        {
            const std::lock_guard garde(m_garde);
            elements.swap(m_elements);
        }
        QList<T> restants;
        for (const T &element : std::as_const(elements)) {
            if (!fini(element))
                restants.append(element);
        }
        if (restants.isEmpty())
            return;
        const std::lock_guard garde(m_garde);
        m_elements = restants + m_elements;
    }

private:
    std::mutex m_garde;
    QList<T> m_elements;
};

// Locks moved aside whose removal the share refused for now: a PC that
// froze while it read one keeps it open on the server, which refuses to
// remove an open file. Tried again, once each, at this process's next
// releases; a process that ends first leaves them to the clean-up at start.
EnAttente<QByteArray> cotesEnAttente;

void retirerCote(const QByteArray &cote)
{
    if (!retirerVerrou(cote, true))
        cotesEnAttente.ajouter(cote);
}

void retirerCotesEnAttente()
{
    cotesEnAttente.reprendre(retirerDossierVerrou);
}

// This process's own locks that it let go of and that are still there: a
// release that the share failed (the server restarting, the network cut),
// or a replacement left for the next to put in place (laisserPourReprise()).
// The other PCs could only take them over once seen unchanged for the stale
// delay; this process knows them for its own, and removes them at its next
// operation on any file, after putting a left replacement in place. By path,
// with the holder's content this copy wrote: a lock another copy made at that
// name since is not touched.
struct Laisse
{
    QByteArray chemin;
    QByteArray contenu;
};
EnAttente<Laisse> verrousLaisses;

void reprendreLaisses();

void laisser(const QByteArray &chemin, const QByteArray &contenu)
{
    verrousLaisses.ajouter({chemin, contenu});
    // A process that ends right after a release the share failed (a
    // copy's last save before it closes) tries once more as it goes,
    // rather than leave the others its lock's stale delay. Registered once
    // what it uses is made, so that it runs before any of that is undone.
    static std::once_flag inscrit;
    std::call_once(inscrit, [] { std::atexit([] { reprendreLaisses(); }); });
}

// Whether a lock of this process left behind is dealt with: gone, another
// copy's now, or removed here. False while the share cannot tell.
bool reprendreLaisse(const Laisse &laisse)
{
    const EmpreinteVerrou vu = lireVerrou(laisse.chemin);
    struct stat etat {};
    if (!vu.verrou)
        return ::lstat(laisse.chemin.constData(), &etat) != 0 ? errno == ENOENT : true;
    if (vu.illisible)
        return false;
    // A release cut between its two steps leaves the folder without its
    // holder's file: this copy's still, unless another copy has just made
    // it again and not yet written its own, which retirerPerime() puts back
    // then.
    const bool videParLui = vu.dossier && vu.contenu.isEmpty();
    if (vu.contenu != laisse.contenu && !videParLui)
        return true; // taken over since, by a copy that may still hold it
    return reprendreRemplacement(laisse.chemin, vu) && retirerPerime(laisse.chemin, vu);
}

void reprendreLaisses()
{
    verrousLaisses.reprendre(reprendreLaisse);
}


// A folder that holds something else than a holder's file, or than what the
// rewrites done under it or a removal left (estReste()), was planted there,
// not left by a crash: waited for, never taken.
bool encombre(const QByteArray &chemin, const EmpreinteVerrou &empreinte)
{
    if (!empreinte.dossier)
        return false;
    const QStringList dedans =
        QDir(QFile::decodeName(chemin)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return std::any_of(dedans.cbegin(), dedans.cend(), [](const QString &nom) {
        return nom != QLatin1String(fichierDetenteur) && !estReste(QFile::encodeName(nom));
    });
}

// Whether what was taken aside is the lock judged stale: the same holder's
// token, or, for a lock its maker never wrote, still no holder.
bool memeVerrou(const EmpreinteVerrou &pris, const EmpreinteVerrou &vue)
{
    return pris.verrou && pris.dossier == vue.dossier && pris.contenu == vue.contenu;
}

std::function<void()> &avantRetraitPerime()
{
    static std::function<void()> crochet;
    return crochet;
}

// A stale lock is first moved aside under a name of this copy's own, then
// looked at there: between the look that judged it stale and the move,
// another copy may have taken it over and made a fresh lock of its own, which
// is then put back rather than removed. Only what was moved is looked at, so
// no other copy can slip a lock in between the look and the removal.
bool retirerPerime(const QByteArray &chemin, const EmpreinteVerrou &vue)
{
    if (avantRetraitPerime())
        avantRetraitPerime()();
    const QByteArray cote = QFile::encodeName(QFileInfo(QFile::decodeName(chemin)).absolutePath()) + '/' + nomTemporaire();
    if (::rename(chemin.constData(), cote.constData()) != 0)
        return errno == ENOENT; // gone already; held open: looked at again
    const EmpreinteVerrou pris = lireVerrou(cote);
    if (memeVerrou(pris, vue)) {
        retirerCote(cote);
        return true;
    }
    // Another copy's live lock: back under its name, never over a lock made
    // since. Where that cannot be done, its holder finds it gone at its next
    // look, and starts again from a fresh read.
    if (renommerSansRemplacer(cote, chemin))
        return true;
    retirerCote(cote);
    return true;
}

// The data file of a lock, or nothing where the lock's name may be that of
// a longer name's beginning (see fichierVerrou()): a name cut there is at
// least longueurMaximaleNomVerrou - 3 bytes long, a character taking at
// most four.
QByteArray donneesDuVerrou(const QByteArray &chemin)
{
    const qsizetype barre = chemin.lastIndexOf('/');
    const QByteArrayView nom = QByteArrayView(chemin).sliced(barre + 1);
    if (!nom.startsWith('.') || !nom.endsWith(".lock") || nom.size() > longueurMaximaleNomVerrou - 4
        || nom.size() <= qsizetype(sizeof ".lock"))
        return {};
    return chemin.left(barre + 1) + nom.sliced(1, nom.size() - 1 - 5).toByteArray();
}

// An SMB client replaces a file in two steps: it removes the old one, then
// renames the new one. A PC that loses power or the network between the
// two leaves its data file gone, and the new content in its lock's folder,
// prepared for a replacement (estRemplacement()), the only copy there is.
// Whoever takes that lock over puts it in place first: the lock still
// there, no copy can have made the data file since. False while the data
// file or the folder cannot be looked at, or the rename fails: the lock is
// then not taken away with the data in it.
bool reprendreRemplacement(const QByteArray &chemin, const EmpreinteVerrou &empreinte)
{
    const QByteArray donnees = donneesDuVerrou(chemin);
    if (!empreinte.dossier || donnees.isEmpty())
        return true;
    struct stat etat {};
    if (etatDuNom(donnees, &etat) == 0)
        return true;
    if (errno != ENOENT)
        return false;
    DIR *d = ::opendir(chemin.constData());
    if (!d)
        return errno == ENOENT;
    // Several, where the PC started the change again under its own lock:
    // the last one made.
    QByteArray prepare;
    timespec plusRecent {};
    while (const dirent *entree = ::readdir(d)) {
        if (!estRemplacement(entree->d_name))
            continue;
        const QByteArray nom = chemin + '/' + entree->d_name;
        if (::lstat(nom.constData(), &etat) == 0 && S_ISREG(etat.st_mode)
            && (prepare.isEmpty() || etat.st_mtim.tv_sec > plusRecent.tv_sec
                || (etat.st_mtim.tv_sec == plusRecent.tv_sec && etat.st_mtim.tv_nsec > plusRecent.tv_nsec))) {
            prepare = nom;
            plusRecent = etat.st_mtim;
        }
    }
    ::closedir(d);
    return prepare.isEmpty() || renommerSansRemplacer(prepare, donnees) || errno == ENOENT || errno == EEXIST;
}

// A lock moved aside that its mover could not remove while this PC, stalled,
// held a file in it open on the server (a share refuses to remove an open
// file): this PC's own lock, taken over (its holder's file, the change it
// prepared there), or the lock it waited on, whose holder's file it was
// reading when it stopped, maybe before it could read whose it was. The
// mover may have given up and gone. So a PC that finds it stood still, once
// it has let go, removes every lock moved aside in the folder, whole. None
// is anyone's any more: its holder finds it gone at its next look and
// starts again, and its mover only removes it, or puts it back, which then
// fails and leaves the holder to start again.
void balayerCotes(const QByteArray &travail)
{
    DIR *d = ::opendir(travail.constData());
    if (!d)
        return;
    QList<QByteArray> cotes;
    while (const dirent *entree = ::readdir(d)) {
        if ((entree->d_type == DT_DIR || entree->d_type == DT_UNKNOWN) && estTemporaire(entree->d_name))
            cotes.append(travail + '/' + entree->d_name);
    }
    ::closedir(d);
    // One try each: one that a PC still stalled holds open is its to remove.
    for (const QByteArray &cote : std::as_const(cotes))
        retirerDossierVerrou(cote);
}

} // namespace

QString fichierVerrou(const QString &nomFichier)
{
    QString base = nomFichier;
    while (!base.isEmpty() && QFile::encodeName(u'.' + base + QStringLiteral(".lock")).size() > longueurMaximaleNomVerrou)
        base.chop(base.size() >= 2 && base.at(base.size() - 1).isLowSurrogate() ? 2 : 1);
    return u'.' + base + QStringLiteral(".lock");
}

VerrouFichier::VerrouFichier(const QString &nomFichier)
    : m_chemin(QDir::current().absoluteFilePath(fichierVerrou(nomFichier)))
{
    if (auto tenu = verrousTenus.find(m_chemin); tenu != verrousTenus.end()) {
        ++tenu->fois;
        m_tenu = true;
        m_imbrique = true;
        return;
    }
    occupant = {};
    reprendreLaisses();
    const QByteArray chemin = QFile::encodeName(m_chemin);
    const QByteArray contenu = contenuVerrou();
    // Ages are timed on this PC's steady clock: the file server's clock may
    // be minutes away from this PC's, and a live lock would look stale.
    QElapsedTimer attente;
    attente.start();
    QElapsedTimer depuisLeDebut;
    depuisLeDebut.start();
    QByteArray dernierDetenteur;
    QElapsedTimer inchange;
    QElapsedTimer relu;
    EmpreinteVerrou vue;
    int pause = 1;
    int sansFichier = 0;
    bool signale = false;
    // Since when every look at the lock's name has failed with an error of
    // the way to the folder (see erreurDeReseau()).
    QElapsedTimer sansReponse;
    auto pauseSansReponse = std::chrono::milliseconds(20);
    const auto signaler = [&] {
        if (!signale && attenteVerrou()) {
            signale = true;
            attenteVerrou()(true);
        }
    };
    // A wait in which this PC itself stalled (frozen, suspended; no look at
    // the lock takes seconds otherwise) is counted from its return: the
    // other copies went on meanwhile, and the time it stood still is no time
    // it waited for them. The whole wait stays bounded all the same.
    QElapsedTimer tour;
    tour.start();
    // No look takes half the wait: a turn that long was a stall, even with
    // the short delays of a test.
    const qint64 figee = std::min<qint64>(4000, delais.attente.count() / 2);
    // One paced turn of the wait for a folder that does not answer: true
    // once it has not answered for the whole delay, or when the caller
    // knows that waiting cannot help.
    const auto sansReponseEpuise = [&](bool inutile) {
        if (!sansReponse.isValid())
            sansReponse.start();
        if (inutile || sansReponse.hasExpired(delais.injoignable.count()))
            return true;
        signaler();
        std::this_thread::sleep_for(pauseSansReponse);
        pauseSansReponse = std::min(pauseSansReponse * 2, std::chrono::milliseconds(250));
        tour.restart();
        return false;
    };
    const auto finAttente = qScopeGuard([&] {
        if (signale && attenteVerrou())
            attenteVerrou()(false);
    });
    for (;;) {
        if (tour.restart() > figee) {
            // This PC may have stood still with the holder's file of the
            // lock it waited on open (see balayerCotes()).
            balayerCotes(QFile::encodeName(QFileInfo(m_chemin).absolutePath()));
            attente.start();
            vue = {};
        }
        // A folder, not a file: mkdir() is exclusive on every file server,
        // where an SMB client (smbnetfs) turns the exclusive creation of a
        // file into one that empties a file another PC has just made, and
        // both would hold the lock.
        if (creerDossierVerrou(chemin) == 0) {
            // The holder's file is made only where none is: a PC that
            // stalled between the folder and its file may find, on its
            // return, the lock of the copy that took its empty lock over,
            // which it must not write over. A first try that the share
            // answered with an error, yet made, leaves a lock of this copy
            // that the wait below takes over.
            const int fd = ouvrir(detenteurDe(chemin), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
            if (fd < 0 && (errno == ENOENT || errno == EEXIST))
                continue; // taken aside meanwhile, as a lock its maker left empty
            int erreurDetenteur = errno;
            // Closed at once: a share refuses to remove a file still open.
            if (fd >= 0)
                ouvrirAuGroupe(chemin, fd);
            const bool ecrit = fd >= 0 && toutEcrire(fd, contenu);
            if (fd >= 0 && !ecrit)
                erreurDetenteur = errno;
            const bool ferme = fd >= 0 && ::close(fd) == 0;
            if (fd >= 0 && ecrit && !ferme)
                erreurDetenteur = errno;
            if (ferme && ecrit) {
                tenir(contenu, true);
                Tenu tenu{1, contenu, false, false, {}};
                tenu.depuis.start();
                verrousTenus.insert(m_chemin, tenu);
                m_tenu = true;
                return;
            }
            // A lock that names no holder is no lock, and nothing is done
            // without one (a folder where none can be made at all is
            // another case, below). A full disk or a quota ends it at once;
            // any other refusal (a share busy with the new folder for a
            // moment, a client reconnecting) is tried again, at a pace, for
            // as long as a folder that does not answer is.
            retirerVerrou(chemin);
            const bool plein = erreurDetenteur == ENOSPC || erreurDetenteur == EDQUOT || erreurDetenteur == EFBIG
                            || erreurDetenteur == EROFS;
            if (sansReponseEpuise(plein)) {
                m_defaut = erreurDeReseau(erreurDetenteur) ? Defaut::Injoignable : Defaut::NonEcrit;
                return;
            }
            continue;
        }
        const int erreur = errno;
        // Some shares answer the exclusive creation of a file that exists
        // with another error than "it exists" (SFTP has only "failure"): a
        // lock file there is another copy's, whatever the error said. Only
        // when none is there, time after time, can none be made here.
        struct stat etat {};
        if (etatVerrou(chemin, &etat) != 0) {
            // Nothing there, and nothing can be made: a read-only or full
            // folder. Any other error (a share reconnecting) is waited out,
            // at a pace, for a few seconds: a client that lost its server
            // answers at once, time after time, and the wait is then no
            // wait on another PC.
            const int erreurEtat = errno;
            const bool impossible = erreurEtat == ENOENT || erreurEtat == EACCES || erreurEtat == ENOTDIR;
            if (erreur != EEXIST && impossible && ++sansFichier >= 3)
                return; // see defaut()
            if (!impossible) {
                if (sansReponseEpuise(false)) {
                    m_defaut = Defaut::Injoignable;
                    return;
                }
                continue;
            }
            if (attente.hasExpired(delais.attente.count()) && tour.elapsed() <= figee) {
                m_defaut = Defaut::Occupe;
                return;
            }
            continue;
        }
        sansFichier = 0;
        sansReponse.invalidate();
        pauseSansReponse = std::chrono::milliseconds(20);
        // Some clients (sshfs) answer lstat() from a cache for many seconds:
        // the lock's folder and holder's file then look unchanged while
        // another PC takes and leaves the lock again and again. The holder's
        // file is read whole every quarter of a second all the same, so that
        // a lock passed from holder to holder is never taken for one held
        // since the first look.
        const bool relire = !relu.isValid() || relu.hasExpired(250);
        if (relire)
            relu.start();
        const EmpreinteVerrou empreinte = lireVerrou(chemin, relire ? nullptr : &vue);
        if (!empreinte.verrou) {
            // A pipe, a link, a folder, a large file: waited for, never taken.
            vue = {};
        } else if (const Detenteur qui = detenteur(empreinte.contenu); qui == Detenteur::MortIci) {
            if (reprendreRemplacement(chemin, empreinte) && retirerPerime(chemin, empreinte))
                continue;
        } else if (qui == Detenteur::VivantIci) {
            vue = empreinte; // a live copy of this PC: never taken from it
            inchange.start();
        } else if (empreinte != vue) {
            vue = empreinte;
            inchange.start();
        } else {
            // A maker writes its lock's few bytes at once: one still empty
            // after a moment was left by a copy killed in between.
            const bool vide = empreinte.contenu.isEmpty() && !empreinte.illisible;
            const auto perime = vide ? std::min(delais.vide, delais.perime) : delais.perime;
            if (inchange.hasExpired(perime.count()) && (!vide || !encombre(chemin, empreinte))
                && reprendreRemplacement(chemin, empreinte) && retirerPerime(chemin, empreinte)) {
                vue = {};
                continue;
            }
        }
        // The wait is for a lock that stays with one holder. One that goes
        // from copy to copy (a whole class saving at once on a slow share)
        // is progress: waited for longer, within a bound.
        if (empreinte.verrou && empreinte.contenu != dernierDetenteur) {
            dernierDetenteur = empreinte.contenu;
            attente.start();
        }
        // A turn in which this PC stalled is no turn it waited: the loop's
        // start counts the wait again from now.
        if ((attente.hasExpired(delais.attente.count()) && tour.elapsed() <= figee)
            || depuisLeDebut.hasExpired(5 * delais.attente.count())) {
            m_defaut = Defaut::Occupe;
            occupant = empreinte.verrou && detenteur(empreinte.contenu) == Detenteur::VivantIci
                         ? occupantIci(empreinte.contenu)
                         : Occupant{};
            return;
        }
        signaler();
        // Short, growing, uneven pauses: the lock is usually free again within
        // a millisecond or two, and copies that met once do not meet again.
        std::this_thread::sleep_for(std::chrono::microseconds(500 + QRandomGenerator::global()->bounded(pause * 1000)));
        pause = std::min(pause * 2, 32);
    }
}

VerrouFichier::~VerrouFichier()
{
    if (!m_tenu)
        return;
    auto tenu = verrousTenus.find(m_chemin);
    if (tenu == verrousTenus.end() || --tenu->fois > 0)
        return;
    // A lock taken over while this copy stalled is the other copy's now. No
    // other copy takes over a lock it has not seen unchanged for the stale
    // delay: one held for less than half of that is still this copy's, and
    // is removed without being read again, two calls to a file server fewer.
    // A lock left for the next to take it (laisserPourReprise()) is only
    // forgotten: this process too then takes it over at once, as a dead
    // copy's.
    const QByteArray chemin = QFile::encodeName(m_chemin);
    if (tenu->laisse) {
        laisser(chemin, tenu->contenu);
    } else if (!tenu->perdu
               && (tenu->depuis.elapsed() < delais.perime.count() / 2
                   || lireSonVerrou(chemin).contenu == tenu->contenu)) {
        // A share that fails the removal (the server restarting) leaves
        // it for this process's next operation, not for the stale delay.
        if (!retirerVerrou(chemin))
            laisser(chemin, tenu->contenu);
    } else {
        // Not found its own: taken over, or a share that could not say
        // just now, which the next operation asks again.
        if (!tenu->perdu)
            laisser(chemin, tenu->contenu);
        balayerCotes(QFile::encodeName(QFileInfo(m_chemin).absolutePath()));
    }
    tenir(tenu->contenu, false);
    verrousTenus.erase(tenu);
    retirerCotesEnAttente();
}

bool VerrouFichier::encoreTenu() const
{
    if (!m_tenu)
        return true; // no lock could be made here: nothing to lose
    auto tenu = verrousTenus.find(m_chemin);
    if (tenu == verrousTenus.end())
        return false;
    if (!tenu->perdu && lireSonVerrou(QFile::encodeName(m_chemin)).contenu != tenu->contenu)
        tenu->perdu = true;
    return !tenu->perdu;
}

QByteArray VerrouFichier::dossier() const
{
    return m_tenu ? QFile::encodeName(m_chemin) : QByteArray();
}

void VerrouFichier::laisserPourReprise() const
{
    if (auto tenu = verrousTenus.find(m_chemin); m_tenu && tenu != verrousTenus.end())
        tenu->laisse = true;
}

void VerrouFichier::tenirPourPerdu() const
{
    if (auto tenu = verrousTenus.find(m_chemin); m_tenu && tenu != verrousTenus.end())
        tenu->perdu = true;
}

bool VerrouFichier::perdu() const
{
    if (!m_tenu)
        return false;
    const auto tenu = verrousTenus.constFind(m_chemin);
    return tenu != verrousTenus.cend() && tenu->perdu;
}

Occupant dernierOccupant()
{
    return occupant;
}

Defaut sousVerrou(const QString &nomFichier, const std::function<Defaut(const VerrouFichier &)> &operation)
{
    // A lock lost at a commit is most often a share that failed a look for a
    // moment: started again for as long as a lock is waited for.
    QElapsedTimer depuis;
    depuis.start();
    for (int essai = 0; essai < 5 || !depuis.hasExpired(delais.attente.count()); ++essai) {
        const VerrouFichier verrou(nomFichier);
        if (verrou.defaut() != Defaut::Aucun)
            return verrou.defaut();
        const Defaut defaut = operation(verrou);
        if (!verrou.perdu() || verrou.m_imbrique)
            return defaut;
    }
    return Defaut::Occupe;
}

void installerAttenteVerrou(std::function<void(bool attend)> attente)
{
    attenteVerrou() = std::move(attente);
}

namespace detail {

DelaisVerrou delaisVerrou()
{
    return delais;
}

void reglerDelaisVerrou(DelaisVerrou nouveaux)
{
    delais = nouveaux;
}

void reglerAvantRetraitPerime(std::function<void()> crochet)
{
    avantRetraitPerime() = std::move(crochet);
}

void reglerPanneDossier(int erreur)
{
    panneDossier = erreur;
}

} // namespace detail

} // namespace tabulo::fichiers
