// SPDX-License-Identifier: GPL-3.0-or-later
#include "LectureSure.h"

#include "Encodage.h"
#include "FichierNeuf.h"
#include "Noms.h"
#include "VerrouFichier.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tabulo::fichiers {

OctetsLus lireOuvert(int fd, qint64 tailleMaximale, struct stat &etat)
{
    OctetsLus lus;
    if (etatFrais(fd, &etat) != 0)
        lus.defaut = Defaut::Illisible;
    else if (!S_ISREG(etat.st_mode))
        lus.defaut = Defaut::PasUnFichier;
    else if (etat.st_size > tailleMaximale)
        lus.defaut = Defaut::TropGrand;
    else {
        // Read up to one byte past the limit: the file may grow meanwhile.
        lus.octets.resize(qsizetype(etat.st_size) + 1);
        qsizetype total = 0;
        for (;;) {
            if (total == lus.octets.size()) {
                if (total > tailleMaximale) {
                    lus.defaut = Defaut::TropGrand;
                    break;
                }
                lus.octets.resize(std::min<qsizetype>(total * 2 + 4096, tailleMaximale + 1));
            }
            const ssize_t n = ::read(fd, lus.octets.data() + total, size_t(lus.octets.size() - total));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                lus.defaut = Defaut::Illisible;
                break;
            }
            if (n == 0)
                break;
            total += n;
        }
        lus.octets.truncate(total);
    }
    if (lus.defaut != Defaut::Aucun)
        lus.octets.clear();
    return lus;
}

// Opens without following a link and without waiting: a pipe or a device
// could otherwise hang the program for ever, or feed it without end.
OctetsLus lireOctets(const QString &nomFichier, qint64 tailleMaximale)
{
    if (refusNomFichier(nomFichier))
        return {{}, Defaut::NomRefuse, false};
    const VerrouFichier verrou(nomFichier);
    // A lock that could not name its holder (a full disk) keeps a change
    // from being made, not a read, which changes nothing: read as in a
    // folder where no lock can be made at all.
    if (verrou.defaut() != Defaut::Aucun && verrou.defaut() != Defaut::NonEcrit)
        return {{}, verrou.defaut(), false};
    const QByteArray chemin = QFile::encodeName(nomFichier);
    const int fd = ouvrir(chemin, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return {{}, Defaut::Aucun, true};
        return {{}, errno == ELOOP || errno == ENXIO ? Defaut::PasUnFichier : Defaut::Illisible, false};
    }
    struct stat etat {};
    OctetsLus lus = lireOuvert(fd, tailleMaximale, etat);
    ::close(fd);
    return lus;
}

namespace {

// Hand-edited files may end their lines with a lone LF or a lone CR: each of
// CR LF, LF and CR ends one line, so no line ever holds a line-end character.
// Nothing when a line is longer than the bound (negative: no bound).
std::optional<QStringList> decouperLignes(const QString &texte, qsizetype longueurMaximale)
{
    QStringList lignes;
    qsizetype debut = 0;
    const auto ajouter = [&](qsizetype fin) {
        if (longueurMaximale >= 0 && fin - debut > longueurMaximale)
            return false;
        lignes.append(texte.mid(debut, fin - debut));
        return true;
    };
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        if (!ajouter(i))
            return std::nullopt;
        if (c == u'\r' && i + 1 < texte.size() && texte.at(i + 1) == u'\n')
            ++i;
        debut = i + 1;
    }
    if (debut < texte.size() && !ajouter(texte.size()))
        return std::nullopt;
    return lignes;
}

} // namespace

namespace detail {

QString texteDepuisOctets(QByteArrayView octets)
{
    if (octets.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(octets.sliced(3));
    if (octets.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringConverter::Utf16LE).decode(octets.sliced(2));
    if (octets.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringConverter::Utf16BE).decode(octets.sliced(2));
    return depuisWindows1252(octets);
}

LignesLues lignesDepuisOctets(QByteArrayView octets, qsizetype longueurMaximaleLigne)
{
    auto lignes = decouperLignes(texteDepuisOctets(octets), longueurMaximaleLigne);
    if (!lignes)
        return {{}, Defaut::LigneTropLongue, false};
    return {std::move(*lignes), Defaut::Aucun, false};
}

} // namespace detail

LignesLues lireRegistre(const QString &nomFichier)
{
    OctetsLus lus = lireOctets(nomFichier, tailleMaximaleRegistre);
    if (lus.defaut != Defaut::Aucun || lus.absent)
        return {{}, lus.defaut, lus.absent};
    return detail::lignesDepuisOctets(lus.octets, longueurMaximaleNom(SorteNom::Eleve));
}

namespace {

// Records are ASCII, and the game appends them in Windows-1252 whatever the
// file held: a results file is read as Windows-1252, past the mark of a
// spreadsheet's UTF-8 if any. Read as UTF-16, the records appended to it
// would be lost.
QString texteDeResultats(QByteArrayView octets)
{
    return depuisWindows1252(octets.startsWith("\xEF\xBB\xBF") ? octets.sliced(3) : octets);
}

} // namespace

LignesLues lireResultats(const QString &nomFichier)
{
    OctetsLus lus = lireOctets(nomFichier, tailleMaximaleResultats);
    if (lus.defaut != Defaut::Aucun || lus.absent)
        return {{}, lus.defaut, lus.absent};
    return {*decouperLignes(texteDeResultats(lus.octets), -1), Defaut::Aucun, false};
}

TexteLu lireResultatsEntiers(const QString &nomFichier)
{
    OctetsLus lus = lireOctets(nomFichier, tailleMaximaleResultats);
    if (lus.defaut != Defaut::Aucun || lus.absent)
        return {{}, lus.defaut, lus.absent};
    return {texteDeResultats(lus.octets), Defaut::Aucun, false};
}

Presence presence(const QString &nomFichier)
{
    if (refusNomFichier(nomFichier))
        return {Defaut::NomRefuse, false};
    struct stat etat {};
    if (etatDuNom(QFile::encodeName(nomFichier), &etat) != 0)
        return errno == ENOENT ? Presence{Defaut::Aucun, true} : Presence{Defaut::Illisible, false};
    return {S_ISREG(etat.st_mode) ? Defaut::Aucun : Defaut::PasUnFichier, false};
}

bool resultatsALire(const QString &eleve)
{
    const std::optional<QString> fichier = resultatsPermis(eleve);
    return fichier && !presence(*fichier).absent;
}

} // namespace tabulo::fichiers
