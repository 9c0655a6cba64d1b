// SPDX-License-Identifier: GPL-3.0-or-later
#include "EmpreinteVerrou.h"

#include "FichierNeuf.h"
#include "VerrouFichier.h"

#include <chrono>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tabulo::fichiers {

namespace {

QByteArray etatDe(const struct stat &etat)
{
    return QByteArray::number(qulonglong(etat.st_dev)) + ' ' + QByteArray::number(qulonglong(etat.st_ino)) + ' '
         + QByteArray::number(qlonglong(etat.st_size)) + ' ' + QByteArray::number(qlonglong(etat.st_mtim.tv_sec)) + '.'
         + QByteArray::number(qlonglong(etat.st_mtim.tv_nsec));
}

// The content of a small regular file, with its state. Given the one seen
// last, read again only when lstat() shows another file or a change: an SMB
// server refuses to remove a file that any PC holds open, and copies that
// opened the lock at every look would keep its holder from ever removing it.
bool lireFichierVerrou(const QByteArray &chemin, const struct stat &avant, const QByteArray &prefixe, const EmpreinteVerrou *vue,
                       EmpreinteVerrou &empreinte)
{
    if (!S_ISREG(avant.st_mode) || avant.st_size > detail::tailleMaximaleVerrou)
        return false;
    if (vue && vue->verrou && vue->etat == prefixe + etatDe(avant)) {
        empreinte = *vue;
        return true;
    }
    // A share may refuse the open for a moment (another PC removing it, a
    // client reconnecting): retried, so that a holder does not take its own
    // lock for someone else's.
    const int fd = ouvrir(chemin, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool lu = false;
    struct stat etat {};
    if (etatFrais(fd, &etat) == 0 && S_ISREG(etat.st_mode) && etat.st_size <= detail::tailleMaximaleVerrou) {
        char contenu[detail::tailleMaximaleVerrou + 1];
        const ssize_t n = ::read(fd, contenu, sizeof contenu);
        if (n >= 0 && n <= detail::tailleMaximaleVerrou) {
            empreinte.contenu = QByteArray(contenu, n);
            empreinte.etat = prefixe + etatDe(etat);
            lu = true;
        }
    }
    ::close(fd);
    return lu;
}

} // namespace

QByteArray detenteurDe(const QByteArray &verrou)
{
    return verrou + '/' + fichierDetenteur;
}

// The lock as it is now. A folder without its holder's file is a lock whose
// maker has not written it yet, or died first: an empty one.
EmpreinteVerrou lireVerrou(const QByteArray &chemin, const EmpreinteVerrou *vue)
{
    EmpreinteVerrou empreinte;
    struct stat etat {};
    if (::lstat(chemin.constData(), &etat) != 0)
        return empreinte;
    if (S_ISREG(etat.st_mode)) {
        empreinte.verrou = lireFichierVerrou(chemin, etat, {}, vue, empreinte);
        return empreinte;
    }
    if (!S_ISDIR(etat.st_mode))
        return empreinte;
    const QByteArray dossier = "d " + etatDe(etat) + " / ";
    // The holder's file is made and removed inside the folder, which changes
    // with it: a folder seen unchanged is not looked into again. An SMB
    // client's server process dies on a look at a file that is being
    // removed, and every look spared is one fewer of those.
    if (vue && vue->verrou && vue->dossier && vue->etat.startsWith(dossier))
        return *vue;
    struct stat detenteur {};
    empreinte.dossier = true;
    empreinte.etat = dossier;
    if (::lstat(detenteurDe(chemin).constData(), &detenteur) != 0) {
        empreinte.verrou = true;
        empreinte.illisible = errno != ENOENT;
        return empreinte;
    }
    // Anything but a small regular file there was planted: no lock.
    if (!S_ISREG(detenteur.st_mode) || detenteur.st_size > detail::tailleMaximaleVerrou)
        return empreinte;
    empreinte.verrou = true;
    empreinte.illisible = !lireFichierVerrou(detenteurDe(chemin), detenteur, dossier, vue, empreinte);
    return empreinte;
}

// The lock as it is now, for its holder: a share that fails a look for a
// moment (smbnetfs reconnecting) is asked again, so that the holder neither
// leaves its own lock behind nor takes it for lost. Empty only when no lock
// is there, or after a few seconds of failures.
EmpreinteVerrou lireSonVerrou(const QByteArray &chemin)
{
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (;;) {
        const EmpreinteVerrou empreinte = lireVerrou(chemin);
        struct stat etat {};
        if ((empreinte.verrou && !empreinte.illisible) || (::lstat(chemin.constData(), &etat) != 0 && errno == ENOENT)
            || std::chrono::steady_clock::now() >= fin)
            return empreinte;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace tabulo::fichiers
