#include "EcritureSure.h"

#include "Encodage.h"
#include "FichierNeuf.h"
#include "Noms.h"
#include "VerrouFichier.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tabulo::fichiers {

using detail::contientFinDeLigne;

Defaut remplacer(const QString &nomFichier, const QStringList &lignes)
{
    if (refusEcriture(lignes))
        return Defaut::NonEcrit;
    QByteArray contenu;
    for (const QString &ligne : lignes) {
        contenu += *versWindows1252(ligne);
        contenu += "\r\n";
    }
    return remplacerOctets(nomFichier, contenu);
}

Defaut remplacerOctets(const QString &nomFichier, QByteArrayView octets)
{
    if (refusNomFichier(nomFichier))
        return Defaut::NomRefuse;
    return sousVerrou(nomFichier, [&](const VerrouFichier &verrou) {
        const QByteArray chemin = QFile::encodeName(nomFichier);
        // rename() below replaces a link itself, never what it points to; the
        // check turns a planted link, folder or device into a refusal.
        struct stat avant {};
        const bool existait = etatDuNom(chemin, &avant) == 0;
        if (!existait && errno != ENOENT)
            return Defaut::NonEcrit;
        if (existait && !S_ISREG(avant.st_mode))
            return Defaut::PasUnFichier;

        // The new content goes to a file beside the old one, which replaces
        // it only once complete and on disk: an interrupted rewrite leaves
        // the old file whole. Closed before the rename: a share refuses to
        // rename a file still open.
        const Temporaire temporaire = creerTemporaire();
        if (temporaire.fd < 0)
            return Defaut::NonEcrit;
        bool ecrit = toutEcrire(temporaire.fd, octets) && ::fsync(temporaire.fd) == 0;
        if (ecrit && existait)
            ::fchmod(temporaire.fd, avant.st_mode & 0777);
        ecrit = ::close(temporaire.fd) == 0 && ecrit;
        // The lock may have been taken over while this PC stalled: what it
        // read is then old, and the other PC's change is not written over.
        if (ecrit && !verrou.encoreTenu()) {
            retirer(temporaire.nom);
            return Defaut::Occupe;
        }
        ecrit = ecrit && renommer(temporaire.nom, chemin);
        if (!ecrit)
            retirer(temporaire.nom);
        return ecrit ? Defaut::Aucun : Defaut::NonEcrit;
    });
}

Defaut ajouterOctets(const QString &nomFichier, QByteArrayView octets, QByteArrayView enteteSiVide)
{
    if (refusNomFichier(nomFichier))
        return Defaut::NomRefuse;
    return sousVerrou(nomFichier, [&](const VerrouFichier &verrou) {
    const QByteArray chemin = QFile::encodeName(nomFichier);
    // Opened without following a link, or created here: a file this call
    // created is removed again if the write fails. The file is usually
    // there: opened first, one call to the file server fewer.
    bool cree = false;
    int fd = ouvrir(chemin, O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        cree = true;
        fd = ouvrir(chemin, O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    }
    if (fd < 0)
        return errno == ELOOP || errno == EISDIR || errno == ENXIO ? Defaut::PasUnFichier : Defaut::NonEcrit;

    // A hard link would carry the write to a file outside the folder.
    struct stat etat {};
    if (etatFrais(fd, &etat) != 0) {
        ::close(fd);
        return Defaut::NonEcrit;
    }
    if (!S_ISREG(etat.st_mode) || etat.st_nlink != 1) {
        ::close(fd);
        return Defaut::PasUnFichier;
    }
    QByteArray tout;
    if (etat.st_size == 0) {
        tout = enteteSiVide.toByteArray();
    } else {
        // A file cut in the middle of a line (power cut, I/O error): the new
        // lines start on a line of their own, and the cut one stands alone.
        char dernier = 0;
        if (::pread(fd, &dernier, 1, etat.st_size - 1) != 1) {
            ::close(fd);
            return Defaut::NonEcrit;
        }
        if (dernier != '\n' && dernier != '\r')
            tout = QByteArrayLiteral("\r\n");
    }
    tout += octets;
    // Nothing is appended under a lock another PC took over while this one
    // stalled: the whole append starts again under a new lock. A file this
    // call created stays, empty: the other PC may have appended to it since.
    if (!verrou.encoreTenu()) {
        ::close(fd);
        return Defaut::Occupe;
    }

    // One write, on disk before it counts: a full disk cuts it short, and
    // the cut is taken back, so no half line waits for the next game.
    const bool ecrit = toutEcrire(fd, tout) && ::fdatasync(fd) == 0;
    if (!ecrit && !cree)
        (void)!::ftruncate(fd, etat.st_size); // nothing more to try should this fail too
    const bool ferme = ::close(fd) == 0;
    if (ecrit && ferme)
        return Defaut::Aucun;
    if (cree)
        retirer(chemin);
    return Defaut::NonEcrit;
    });
}

Defaut ajouterPartie(const QString &nomFichier, const QString &enregistrement)
{
    const auto texte = contientFinDeLigne(enregistrement) ? std::nullopt : versWindows1252(enregistrement);
    if (!texte)
        return Defaut::NonEcrit;
    return ajouterOctets(nomFichier, *texte + "\r\n\r\n");
}

Creation creerSousNomLibre(const QString &base, const QString &extension, QByteArrayView octets)
{
    Creation creation;
    creation.defaut = sousVerrou(base + u'.' + extension, [&](const VerrouFichier &) {
        const FichierLibre fichier =
            ecrireSousNomLibre(base, extension, octets, [](const QString &nom) { return !refusNomFichier(nom); });
        creation.nom = fichier.issue == FichierLibre::Issue::Ecrit || fichier.issue == FichierLibre::Issue::NomRefuse
                         ? fichier.nom
                         : QString();
        switch (fichier.issue) {
        case FichierLibre::Issue::Ecrit:
            return Defaut::Aucun;
        case FichierLibre::Issue::NomRefuse:
            return Defaut::NomRefuse;
        case FichierLibre::Issue::AucunNomLibre:
        case FichierLibre::Issue::NonEcrit:
            break;
        }
        return Defaut::NonEcrit;
    });
    return creation;
}

bool reecrire(const QString &nomFichier, const QStringList &lignes)
{
    return remplacer(nomFichier, lignes) == Defaut::Aucun;
}

bool ajouterEnregistrement(const QString &nomFichier, const QString &enregistrement)
{
    return ajouterPartie(nomFichier, enregistrement) == Defaut::Aucun;
}

bool supprimer(const QString &nomFichier)
{
    return supprimerFichier(nomFichier) == Defaut::Aucun;
}

Defaut supprimerFichier(const QString &nomFichier)
{
    if (refusNomFichier(nomFichier))
        return Defaut::NomRefuse;
    return sousVerrou(nomFichier, [&](const VerrouFichier &verrou) {
        // A student another PC added again while this one stalled keeps
        // the file: the removal starts again under a new lock.
        if (!verrou.encoreTenu())
            return Defaut::Occupe;
        // A file already gone is no removal, as it always was.
        struct stat etat {};
        const QByteArray chemin = QFile::encodeName(nomFichier);
        if (etatDuNom(chemin, &etat) != 0)
            return Defaut::NonEcrit;
        return retirer(chemin) ? Defaut::Aucun : Defaut::NonEcrit;
    });
}

ChangementRegistre changerRegistre(const QString &nomFichier,
                                   const std::function<std::optional<QStringList>(const LignesLues &)> &changer)
{
    ChangementRegistre changement;
    if (refusNomFichier(nomFichier)) {
        changement.defaut = Defaut::NomRefuse;
        return changement;
    }
    // Started again from a fresh read when the lock turned out lost at the
    // write: changer then sees what the other PC did meanwhile.
    changement.defaut = sousVerrou(nomFichier, [&](const VerrouFichier &) {
        changement.lu = lireRegistre(nomFichier);
        if (changement.lu.defaut != Defaut::Aucun)
            return changement.lu.defaut;
        const std::optional<QStringList> lignes = changer(changement.lu);
        if (!lignes)
            return Defaut::Aucun;
        if (!lignes->isEmpty())
            return remplacer(nomFichier, *lignes);
        if (changement.lu.absent)
            return Defaut::Aucun;
        const Defaut supprime = supprimerFichier(nomFichier);
        return supprime == Defaut::Occupe ? supprime : supprime == Defaut::Aucun ? Defaut::Aucun : Defaut::NonEcrit;
    });
    return changement;
}

} // namespace tabulo::fichiers
