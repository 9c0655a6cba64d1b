// SPDX-License-Identifier: GPL-3.0-or-later
#include "FichierNeuf.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace tabulo::fichiers {

namespace {

// Every temporary file of the program's own starts so, hidden from the
// teacher's file manager; nettoyerTemporaires() knows them by it.
const QByteArray prefixeTemporaire = QByteArrayLiteral(".Tabulo-");
constexpr char suffixeRemplacement[] = ".remplace.tmp";

// This PC in eight letters, for the names of its temporary files.
QByteArray posteCourt()
{
    return QCryptographicHash::hash(identitePoste(), QCryptographicHash::Sha1).toHex().left(8);
}

// A server busy with another PC's handle on the file lets go within a
// moment, and a client that lost its connection makes a new one; one that
// still refuses after this is taken at its word.
constexpr std::chrono::milliseconds attenteOccupe{3000};

template <typename Operation>
bool sansOccupe(Operation operation)
{
    const auto fin = std::chrono::steady_clock::now() + attenteOccupe;
    auto pause = std::chrono::milliseconds(2);
    for (;;) {
        if (operation())
            return true;
        if ((errno != EBUSY && errno != EIO) || std::chrono::steady_clock::now() >= fin)
            return false;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(100));
    }
}

// A name held by a file, a folder, or a link even to nothing.
bool pris(const QString &nom)
{
    struct stat etat {};
    return etatDuNom(QFile::encodeName(nom), &etat) == 0 || errno != ENOENT;
}

} // namespace

namespace {

struct Poste
{
    QByteArray hote = QSysInfo::machineHostName().toUtf8();
    QByteArray machine = QSysInfo::machineUniqueId();
};

Poste &poste()
{
    static Poste lui;
    return lui;
}

// The names in a folder that `garder` keeps, read with readdir(): a name
// filter of Qt's would compile a regular expression, and with it a library,
// at every start.
QList<QByteArray> nomsDans(const QByteArray &dossier, bool (*garder)(QByteArrayView))
{
    QList<QByteArray> noms;
    if (DIR *d = ::opendir(dossier.constData())) {
        while (const dirent *entree = ::readdir(d)) {
            if (garder(entree->d_name))
                noms.append(QByteArray(entree->d_name));
        }
        ::closedir(d);
    }
    return noms;
}

} // namespace

QByteArray hotePoste()
{
    return poste().hote;
}

QByteArray machinePoste()
{
    return poste().machine;
}

QByteArray identitePoste()
{
    return machinePoste() + '/' + hotePoste();
}

void detail::reglerPoste(const QByteArray &hote, const QByteArray &machine)
{
    poste() = {hote, machine};
}

bool processusVivant(qint64 pid)
{
    if (pid <= 0 || pid != qint64(pid_t(pid)))
        return false;
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return false;
    // A killed copy stays a zombie until its parent collects it, which may
    // be a while (a session that is busy, a test waiting on other copies):
    // it answers kill() yet holds nothing any more.
    QFile etat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!etat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray ligne = etat.readLine();
    const qsizetype fin = ligne.lastIndexOf(')');
    return fin < 0 || fin + 2 >= ligne.size() || ligne.at(fin + 2) != 'Z';
}

QByteArray nomTemporaire()
{
    static const char lettres[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray nom = prefixeTemporaire + QByteArray::number(qint64(::getpid())) + '-' + posteCourt() + '-';
    for (int i = 0; i < 8; ++i)
        nom += lettres[QRandomGenerator::global()->bounded(int(sizeof lettres - 1))];
    return nom + ".tmp";
}

bool estTemporaire(QByteArrayView nom)
{
    return nom.startsWith(prefixeTemporaire) && nom.endsWith(".tmp");
}

bool estRemplacement(QByteArrayView nom)
{
    return estTemporaire(nom) && nom.endsWith(suffixeRemplacement);
}

bool estReste(QByteArrayView nom)
{
    return estTemporaire(nom) || nom.startsWith(".fuse_hidden") || nom.startsWith(".nfs");
}

Temporaire creerTemporaire(const QByteArray &dossier, bool remplacement)
{
    for (int essai = 0; essai < 100; ++essai) {
        QByteArray nom = dossier.isEmpty() ? nomTemporaire() : dossier + '/' + nomTemporaire();
        if (remplacement)
            nom.replace(nom.size() - 4, 4, suffixeRemplacement);
        const int fd = ouvrir(nom, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0)
            return {fd, nom};
        if (errno != EEXIST)
            break;
    }
    return {};
}

int nettoyerTemporaires()
{
    int retires = 0;
    const qint64 limite = QDateTime::currentSecsSinceEpoch()
                        - std::chrono::duration_cast<std::chrono::seconds>(ageTemporaireAbandonne).count();
    // Only the rewrites' own files: a lock file of a student named "Tabulo-…"
    // starts alike, and is the lock's to judge.
    for (const QByteArray &chemin : nomsDans(".", estTemporaire)) {
        struct stat etat {};
        if (::lstat(chemin.constData(), &etat) != 0)
            continue;
        // A folder of that name is a lock taken aside as stale by a copy
        // that died before removing it: only its holder's file in it.
        const bool dossier = S_ISDIR(etat.st_mode);
        if (!S_ISREG(etat.st_mode) && !dossier)
            continue;
        // ".Tabulo-<pid>-<PC>-<random>.tmp": this PC's own, of a process gone.
        const QList<QByteArray> morceaux = chemin.sliced(prefixeTemporaire.size()).split('-');
        bool pidLu = false;
        const qint64 pid = morceaux.size() == 3 ? morceaux[0].toLongLong(&pidLu) : 0;
        const bool abandonne = (pidLu && morceaux[1] == posteCourt() && !processusVivant(pid))
                            || qint64(etat.st_mtim.tv_sec) < limite;
        if (abandonne && (dossier ? retirerDossierVerrou(chemin) : retirer(chemin)))
            ++retires;
    }
    return retires;
}

void retirerTemporairesDe(const QByteArray &dossier)
{
    for (const QByteArray &nom : nomsDans(dossier, estReste))
        (void)::unlink((dossier + '/' + nom).constData());
}

bool retirerDossierVerrou(const QByteArray &dossier)
{
    // A lock's folder usually holds its holder's file alone: the listing,
    // one more call to the file server, only when the folder is not empty
    // without it.
    if (::unlink((dossier + '/' + fichierDetenteur).constData()) != 0 && errno != ENOENT)
        return false;
    if (::rmdir(dossier.constData()) == 0 || errno == ENOENT)
        return true;
    if (errno != ENOTEMPTY && errno != EEXIST)
        return false;
    retirerTemporairesDe(dossier);
    return ::rmdir(dossier.constData()) == 0 || errno == ENOENT;
}

bool retirer(const QByteArray &chemin)
{
    return sansOccupe([&] { return ::unlink(chemin.constData()) == 0 || errno == ENOENT; });
}

bool renommer(const QByteArray &de, const QByteArray &vers)
{
    // An SMB client replaces the target by removing it first, and says EEXIST
    // when the server refuses that removal (another PC holds it open).
    return sansOccupe([&] {
        if (::rename(de.constData(), vers.constData()) == 0)
            return true;
        if (errno == EEXIST)
            errno = EBUSY;
        return false;
    });
}

bool renommerSansRemplacer(const QByteArray &de, const QByteArray &vers)
{
    if (::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, vers.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    struct stat etat {};
    if (::lstat(vers.constData(), &etat) == 0) {
        errno = EEXIST;
        return false;
    }
    return errno == ENOENT && renommer(de, vers);
}

int ouvrir(const QByteArray &chemin, int drapeaux, unsigned mode)
{
    int fd = -1;
    sansOccupe([&] {
        fd = ::open(chemin.constData(), drapeaux, mode_t(mode));
        return fd >= 0;
    });
    return fd;
}

int etatFrais(int fd, struct stat *etat)
{
    // Asked again while the client reconnects (smbnetfs restarts its
    // server process after some errors, and answers EIO meanwhile): a failed
    // look is not a file of another kind.
    struct statx x {};
    if (!sansOccupe([&] { return ::statx(fd, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_BASIC_STATS, &x) == 0; }))
        return errno == ENOSYS || errno == EINVAL ? ::fstat(fd, etat) : -1;
    *etat = {};
    etat->st_dev = makedev(x.stx_dev_major, x.stx_dev_minor);
    etat->st_ino = x.stx_ino;
    etat->st_mode = x.stx_mode;
    etat->st_nlink = x.stx_nlink;
    etat->st_uid = x.stx_uid;
    etat->st_gid = x.stx_gid;
    etat->st_size = off_t(x.stx_size);
    etat->st_mtim.tv_sec = x.stx_mtime.tv_sec;
    etat->st_mtim.tv_nsec = x.stx_mtime.tv_nsec;
    return 0;
}

int etatDuNom(const QByteArray &chemin, struct stat *etat)
{
    return sansOccupe([&] { return ::lstat(chemin.constData(), etat) == 0; }) ? 0 : -1;
}

bool toutEcrire(int fd, QByteArrayView octets)
{
    const char *p = octets.data();
    qsizetype reste = octets.size();
    while (reste > 0) {
        const ssize_t n = ::write(fd, p, size_t(reste));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        reste -= n;
    }
    return true;
}

QString nomLibre(const QString &base, const QString &extension)
{
    QString nom = base + u'.' + extension;
    for (int n = 2; pris(nom) && n < 1000; ++n)
        nom = QStringLiteral("%1 (%2).%3").arg(base).arg(n).arg(extension);
    return pris(nom) ? QString() : nom;
}

FichierLibre ecrireSousNomLibre(const QString &base, const QString &extension, QByteArrayView octets,
                                const std::function<bool(const QString &)> &nomPermis)
{
    // The exclusive creation never replaces what holds its name: a name
    // taken since nomLibre() looked is passed over for the next.
    for (int essai = 0; essai < 10; ++essai) {
        const QString nom = nomLibre(base, extension);
        if (nom.isEmpty())
            return {{}, FichierLibre::Issue::AucunNomLibre};
        if (nomPermis && !nomPermis(nom))
            return {nom, FichierLibre::Issue::NomRefuse};
        const QByteArray chemin = QFile::encodeName(nom);
        const int fd = ouvrir(chemin, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return {{}, FichierLibre::Issue::NonEcrit};
        }
        // Closed before anything else is done with it: a share refuses to
        // remove a file that is still open.
        const bool ecrit = toutEcrire(fd, octets) && ::fsync(fd) == 0;
        if (::close(fd) == 0 && ecrit)
            return {nom, FichierLibre::Issue::Ecrit};
        retirer(chemin);
        return {{}, FichierLibre::Issue::NonEcrit};
    }
    return {{}, FichierLibre::Issue::NonEcrit};
}

} // namespace tabulo::fichiers
