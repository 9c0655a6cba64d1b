// SPDX-License-Identifier: GPL-3.0-or-later
#include "EcritureSure.h"

#include "Encodage.h"
#include "FichierNeuf.h"
#include "Noms.h"
#include "VerrouFichier.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <optional>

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

namespace {

std::function<void()> &avantValidation()
{
    static std::function<void()> crochet;
    return crochet;
}

// The new content goes to a file inside the lock's folder (see
// VerrouFichier::dossier()), which replaces the data file only once complete
// and on disk: an interrupted write leaves the old file whole, and a lock
// taken over while this PC stalled leaves the rename nothing to rename. The
// file is closed before the rename: a share refuses to rename a file still
// open. mode: the old file's, or none for a new file.
Defaut valider(const VerrouFichier &verrou, const QByteArray &chemin, QByteArrayView octets,
               std::optional<mode_t> mode)
{
    const auto perdu = [&] {
        verrou.tenirPourPerdu();
        return Defaut::Occupe;
    };
    const Temporaire temporaire = creerTemporaire(verrou.dossier(), mode.has_value());
    if (temporaire.fd < 0)
        return errno == ENOENT && !verrou.dossier().isEmpty() ? perdu() : Defaut::NonEcrit;
    bool ecrit = toutEcrire(temporaire.fd, octets) && ::fsync(temporaire.fd) == 0;
    if (ecrit && mode)
        ::fchmod(temporaire.fd, *mode & 0777);
    ecrit = ::close(temporaire.fd) == 0 && ecrit;
    // What this copy read may be old by now: the other PC's change is
    // not written over. A file prepared in a lock taken over went aside
    // with it, and goes with it once this copy lets go (see VerrouFichier).
    if (ecrit && !verrou.encoreTenu()) {
        retirer(temporaire.nom);
        return Defaut::Occupe;
    }
    if (ecrit && avantValidation())
        avantValidation()();
    if (ecrit && renommer(temporaire.nom, chemin))
        return Defaut::Aucun;
    if (ecrit && errno == ENOENT && !verrou.dossier().isEmpty())
        return perdu();
    // A share that failed between the two steps of its replacement (the
    // old file removed, the new one not renamed), or that cannot say now
    // whether the old file is there: the new file may be the only copy, and
    // stays where the next to take the lock puts it in place.
    struct stat apres {};
    if (ecrit && mode && !verrou.dossier().isEmpty() && etatDuNom(chemin, &apres) != 0) {
        verrou.laisserPourReprise();
        return Defaut::NonEcrit;
    }
    retirer(temporaire.nom);
    return Defaut::NonEcrit;
}

} // namespace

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
        return valider(verrou, chemin, octets, existait ? std::optional(avant.st_mode) : std::nullopt);
    });
}

Defaut ajouterOctets(const QString &nomFichier, QByteArrayView octets, QByteArrayView enteteSiVide)
{
    if (refusNomFichier(nomFichier))
        return Defaut::NomRefuse;
    return sousVerrou(nomFichier, [&](const VerrouFichier &verrou) {
        const QByteArray chemin = QFile::encodeName(nomFichier);
        // The file with its new lines replaces the old one as a rewrite
        // does, never written into in place: a PC that stalls just before
        // its write would otherwise write, on its return, over the lines
        // another PC added meanwhile. Opened without following a link.
        const int fd = ouvrir(chemin, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0 && errno != ENOENT)
            return errno == ELOOP || errno == ENXIO ? Defaut::PasUnFichier : Defaut::NonEcrit;
        struct stat etat {};
        OctetsLus lus;
        if (fd >= 0) {
            lus = lireOuvert(fd, tailleMaximaleResultats, etat);
            ::close(fd);
            if (lus.defaut == Defaut::PasUnFichier || (lus.defaut == Defaut::Aucun && etat.st_nlink != 1))
                return Defaut::PasUnFichier; // a hard link: another file's content, outside the folder
            if (lus.defaut != Defaut::Aucun)
                return Defaut::NonEcrit;
        }
        QByteArray tout = lus.octets;
        if (tout.isEmpty()) {
            tout = enteteSiVide.toByteArray();
        } else if (!tout.endsWith('\n') && !tout.endsWith('\r')) {
            // A file cut in the middle of a line (power cut, I/O error): the
            // new lines start on a line of their own, and the cut one stands
            // alone.
            tout += "\r\n";
        }
        tout += octets;
        return valider(verrou, chemin, tout, fd >= 0 ? std::optional(etat.st_mode) : std::nullopt);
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

namespace detail {

void reglerAvantValidation(std::function<void()> crochet)
{
    avantValidation() = std::move(crochet);
}

} // namespace detail

} // namespace tabulo::fichiers
