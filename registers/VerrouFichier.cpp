#include "VerrouFichier.h"

#include "FichierNeuf.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <algorithm>
#include <mutex>
#include <cerrno>
#include <thread>

#include <fcntl.h>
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

std::function<void(bool)> &attenteVerrou()
{
    static std::function<void(bool)> attente;
    return attente;
}

// What tells one lock file from the next: its inode, size and time, and its
// content. A name held by anything else than a small regular file is no lock:
// it is looked at with lstat() alone, never opened, so that a pipe, a device
// or a link planted there can neither block nor feed the program.
struct Empreinte
{
    bool verrou = false;
    QByteArray etat;
    QByteArray contenu;
    bool operator==(const Empreinte &) const = default;
};

QByteArray etatDe(const struct stat &etat)
{
    return QByteArray::number(qulonglong(etat.st_dev)) + ' ' + QByteArray::number(qulonglong(etat.st_ino)) + ' '
         + QByteArray::number(qlonglong(etat.st_size)) + ' ' + QByteArray::number(qlonglong(etat.st_mtim.tv_sec)) + '.'
         + QByteArray::number(qlonglong(etat.st_mtim.tv_nsec));
}

// The lock as it is now. Given the one seen last, its content is read again
// only when lstat() shows another file or a change: an SMB server refuses
// to remove a file that any PC holds open, and copies that opened the lock
// at every look would keep its holder from ever removing it.
Empreinte lireVerrou(const QByteArray &chemin, const Empreinte *vue = nullptr)
{
    Empreinte empreinte;
    struct stat avant {};
    if (::lstat(chemin.constData(), &avant) != 0 || !S_ISREG(avant.st_mode) || avant.st_size > detail::tailleMaximaleVerrou)
        return empreinte;
    if (vue && vue->verrou && vue->etat == etatDe(avant))
        return *vue;
    // A share may refuse the open for a moment (another PC removing it, a
    // client reconnecting): retried, so that a holder does not take its own
    // lock for someone else's.
    const int fd = ouvrir(chemin, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return empreinte;
    struct stat etat {};
    if (etatFrais(fd, &etat) == 0 && S_ISREG(etat.st_mode) && etat.st_size <= detail::tailleMaximaleVerrou) {
        char contenu[detail::tailleMaximaleVerrou + 1];
        const ssize_t n = ::read(fd, contenu, sizeof contenu);
        if (n >= 0 && n <= detail::tailleMaximaleVerrou) {
            empreinte.verrou = true;
            empreinte.contenu = QByteArray(contenu, n);
            empreinte.etat = etatDe(etat);
        }
    }
    ::close(fd);
    return empreinte;
}

// The lock as it is now, for its holder: a share that fails a look for a
// moment (smbnetfs reconnecting) is asked again, so that the holder neither
// leaves its own lock behind nor takes it for lost. Empty only when no lock
// is there, or after a few seconds of failures.
Empreinte lireSonVerrou(const QByteArray &chemin)
{
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (;;) {
        const Empreinte empreinte = lireVerrou(chemin);
        struct stat etat {};
        if (empreinte.verrou || (::lstat(chemin.constData(), &etat) != 0 && errno == ENOENT)
            || std::chrono::steady_clock::now() >= fin)
            return empreinte;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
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

// Removed only if it is still the one judged stale: another copy may have
// taken it over a moment ago. Should two copies still cross here, the one
// whose lock went finds out at its commit.
void retirerPerime(const QByteArray &chemin, const Empreinte &vue)
{
    if (lireVerrou(chemin) == vue)
        retirer(chemin);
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
    Empreinte vue;
    int pause = 1;
    int sansFichier = 0;
    bool signale = false;
    const auto finAttente = qScopeGuard([&] {
        if (signale && attenteVerrou())
            attenteVerrou()(false);
    });
    for (;;) {
        const int fd = ::open(chemin.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
        const int erreur = errno;
        if (fd >= 0) {
            // Closed at once: a share refuses to remove a file still open.
            const bool ecrit = toutEcrire(fd, contenu);
            if (::close(fd) == 0 && ecrit) {
                tenir(contenu, true);
                verrousTenus.insert(m_chemin, Tenu{1, contenu, false});
                m_tenu = true;
                return;
            }
            // A full disk: no lock here, as in a read-only folder.
            retirer(chemin);
            return;
        }
        // Some shares answer the exclusive creation of a file that exists
        // with another error than "it exists" (SFTP has only "failure"): a
        // lock file there is another copy's, whatever the error said. Only
        // when none is there, time after time, can none be made here.
        struct stat etat {};
        if (::lstat(chemin.constData(), &etat) != 0) {
            // Nothing there, and nothing can be made: a read-only or full
            // folder. Any other error (a share reconnecting) is waited out.
            const bool impossible = errno == ENOENT || errno == EACCES || errno == ENOTDIR;
            if (erreur != EEXIST && impossible && ++sansFichier >= 3)
                return; // see defaut()
            if (attente.hasExpired(delais.attente.count())) {
                m_defaut = Defaut::Occupe;
                return;
            }
            continue;
        }
        sansFichier = 0;
        const Empreinte empreinte = lireVerrou(chemin, &vue);
        if (!empreinte.verrou) {
            // A pipe, a link, a folder, a large file: waited for, never taken.
            vue = {};
        } else if (const Detenteur qui = detenteur(empreinte.contenu); qui == Detenteur::MortIci) {
            retirerPerime(chemin, empreinte);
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
            const auto perime = empreinte.contenu.isEmpty() ? std::min(delais.vide, delais.perime) : delais.perime;
            if (inchange.hasExpired(perime.count())) {
                retirerPerime(chemin, empreinte);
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
        if (attente.hasExpired(delais.attente.count()) || depuisLeDebut.hasExpired(5 * delais.attente.count())) {
            m_defaut = Defaut::Occupe;
            return;
        }
        if (!signale && attenteVerrou()) {
            signale = true;
            attenteVerrou()(true);
        }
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
    // A lock taken over while this copy stalled is the other copy's now.
    const QByteArray chemin = QFile::encodeName(m_chemin);
    if (!tenu->perdu && lireSonVerrou(chemin).contenu == tenu->contenu)
        retirer(chemin);
    tenir(tenu->contenu, false);
    verrousTenus.erase(tenu);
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

bool VerrouFichier::perdu() const
{
    if (!m_tenu)
        return false;
    const auto tenu = verrousTenus.constFind(m_chemin);
    return tenu != verrousTenus.cend() && tenu->perdu;
}

Defaut sousVerrou(const QString &nomFichier, const std::function<Defaut(const VerrouFichier &)> &operation)
{
    for (int essai = 0; essai < 5; ++essai) {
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

} // namespace detail

} // namespace tabulo::fichiers
