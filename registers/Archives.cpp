// SPDX-License-Identifier: GPL-3.0-or-later
#include "Archives.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tabulo::fichiers {

QString anneeScolaire(const QDate &jour)
{
    const int debut = jour.month() >= 8 ? jour.year() : jour.year() - 1;
    return QStringLiteral("%1-%2").arg(debut).arg(debut + 1);
}

namespace {

bool estDossierReel(const QByteArray &chemin)
{
    struct stat etat {};
    return ::lstat(chemin.constData(), &etat) == 0 && S_ISDIR(etat.st_mode);
}

} // namespace

QString creerDossierArchive(const QString &nom)
{
    if (refusNomFichier(nom))
        return {};
    const QByteArray racine = QFile::encodeName(dossierArchives);
    if (::mkdir(racine.constData(), 0777) != 0 && errno != EEXIST)
        return {};
    if (!estDossierReel(racine))
        return {};
    for (int n = 1; n < 1000; ++n) {
        const QString dossier =
            dossierArchives + u'/' + (n == 1 ? nom : QStringLiteral("%1 (%2)").arg(nom).arg(n));
        // mkdir() fails on any name already taken, a dangling link included:
        // two teachers archiving at once get two folders.
        if (::mkdir(QFile::encodeName(dossier).constData(), 0777) == 0)
            return dossier;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

Defaut archiver(const QString &nomFichier, const QString &dossier)
{
    if (refusNomFichier(nomFichier))
        return Defaut::NomRefuse;
    // A game ending on another PC appends under this lock: its record goes
    // either into the archived file or into a new one for the new year.
    const VerrouFichier verrou(nomFichier);
    if (verrou.defaut() != Defaut::Aucun)
        return verrou.defaut();
    const QByteArray source = QFile::encodeName(nomFichier);
    const QByteArray cible = QFile::encodeName(dossier + u'/' + nomFichier);
    struct stat etat {};
    if (::lstat(source.constData(), &etat) != 0)
        return errno == ENOENT ? Defaut::Aucun : Defaut::Illisible;
    if (!S_ISREG(etat.st_mode))
        return Defaut::PasUnFichier;
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, cible.constData(), RENAME_NOREPLACE) == 0)
        return Defaut::Aucun;
    // Some shared folders know no RENAME_NOREPLACE. The folder is one this
    // archive made, so a name taken there is one it moved itself.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return Defaut::NonEcrit;
    if (::access(cible.constData(), F_OK) == 0 || errno != ENOENT)
        return Defaut::NonEcrit;
    return ::rename(source.constData(), cible.constData()) == 0 ? Defaut::Aucun : Defaut::NonEcrit;
}

} // namespace tabulo::fichiers
