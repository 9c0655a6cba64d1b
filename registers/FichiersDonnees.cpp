#include "FichiersDonnees.h"

#include <algorithm>

#include "FichierFaits.h"
#include "Partie.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tabulo::fichiers {

namespace {

// Windows-1252 is Latin-1 except for these 32 bytes. The five bytes the code
// page leaves undefined keep their C1 control, as Qt's own codec does, so
// every byte read can be written back unchanged.
constexpr std::array<char16_t, 32> de80a9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

const char *const nomCodePage = "windows-1252";

// Names Windows keeps for its devices, whatever extension follows them; the
// data folder may be copied to a Windows PC.
const std::array<QString, 30> nomsReserves = {
    QStringLiteral("CON"),    QStringLiteral("PRN"),     QStringLiteral("AUX"),
    QStringLiteral("NUL"),    QStringLiteral("CONIN$"),  QStringLiteral("CONOUT$"),
    QStringLiteral("COM1"),   QStringLiteral("COM2"),    QStringLiteral("COM3"),
    QStringLiteral("COM4"),   QStringLiteral("COM5"),    QStringLiteral("COM6"),
    QStringLiteral("COM7"),   QStringLiteral("COM8"),    QStringLiteral("COM9"),
    QStringLiteral("LPT1"),   QStringLiteral("LPT2"),    QStringLiteral("LPT3"),
    QStringLiteral("LPT4"),   QStringLiteral("LPT5"),    QStringLiteral("LPT6"),
    QStringLiteral("LPT7"),   QStringLiteral("LPT8"),    QStringLiteral("LPT9"),
    QStringLiteral("COM\u00B9"), QStringLiteral("COM\u00B2"), QStringLiteral("COM\u00B3"),
    QStringLiteral("LPT\u00B9"), QStringLiteral("LPT\u00B2"), QStringLiteral("LPT\u00B3"),
};

const QString caracteresInterdits = QStringLiteral("\\/:*?\"<>|");
constexpr qsizetype longueurMaximale = 255; // bytes of a file name on disk

QString refus(const char *raison)
{
    return QStringLiteral("Ce nom ne peut pas être utilisé : ") + QString::fromUtf8(raison);
}

bool estNomReserve(QStringView texte)
{
    // Windows ignores everything from the first dot, and blanks before it.
    QStringView base = texte.left(texte.indexOf(u'.'));
    while (base.endsWith(u' '))
        base.chop(1);
    for (const QString &reserve : nomsReserves) {
        if (base.compare(reserve, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The checks a name and a file name share: what the file system or the code
// page cannot take.
std::optional<QString> refusTexte(QStringView texte)
{
    if (texte.isEmpty())
        return refus("il est vide.");
    for (QChar c : texte) {
        if (caracteresInterdits.contains(c))
            return refus("il contient un caractère interdit (\\ / : * ? \" < > |).");
    }
    for (QChar c : texte) {
        if (c.category() == QChar::Other_Control)
            return refus("il contient un caractère invisible.");
    }
    if (!versWindows1252(texte))
        return refus("il contient un caractère que le programme ne sait pas enregistrer.");
    if (texte == u"." || texte == u".." || estNomReserve(texte))
        return refus("l'ordinateur le garde pour lui-même.");
    return std::nullopt;
}

// The byte-order marks of UTF-8 and UTF-16 as Windows-1252 shows them: a
// register whose first line began so would read back as another encoding.
bool commenceParUneMarque(QStringView texte)
{
    return texte.startsWith(u"ï»¿") || texte.startsWith(u"ÿþ") || texte.startsWith(u"þÿ");
}

const char *const raisonMarque = "il commence par des caractères que le programme ne sait pas enregistrer.";

// A results file named like the class register or the default-student file
// would have records appended to that file.
bool remplaceraitFichierDuProgramme(const QString &eleve)
{
    const QString fichier = fichierResultats(eleve);
    return fichier.compare(fichierClasses, Qt::CaseInsensitive) == 0
        || fichier.compare(fichierDefaut, Qt::CaseInsensitive) == 0;
}

// "Elevesque.txt" is the register of a class "que" on a file system that
// ignores case, as a classroom PC's does, whether or not that class exists
// yet. "Eleves" alone names no register: no class has an empty name.
bool pourraitEtreUnRegistre(const QString &eleve)
{
    const QLatin1String prefixe("ELEVES");
    return eleve.startsWith(prefixe, Qt::CaseInsensitive)
        && !refusNom(eleve.sliced(prefixe.size()), SorteNom::Classe);
}

bool contientFinDeLigne(const QString &texte)
{
    return texte.contains(u'\r') || texte.contains(u'\n');
}

} // namespace

// Opens without following a link and without waiting: a pipe or a device
// could otherwise hang the program for ever, or feed it without end.
OctetsLus lireOctets(const QString &nomFichier, qint64 tailleMaximale)
{
    if (refusNomFichier(nomFichier))
        return {{}, Defaut::NomRefuse, false};
    const VerrouFichier verrou(nomFichier);
    if (verrou.defaut() != Defaut::Aucun)
        return {{}, verrou.defaut(), false};
    const QByteArray chemin = QFile::encodeName(nomFichier);
    const int fd = ouvrir(chemin, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return {{}, Defaut::Aucun, true};
        return {{}, errno == ELOOP || errno == ENXIO ? Defaut::PasUnFichier : Defaut::Illisible, false};
    }
    OctetsLus lus;
    struct stat etat {};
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
    ::close(fd);
    if (lus.defaut != Defaut::Aucun)
        lus.octets.clear();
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

QString enCitation(const QString &nom)
{
    return QStringLiteral("« ") + nom + QStringLiteral(" »");
}

// Decimal digits after a blank, or after the minus sign of a negative number.
QString texteSigne(qint64 nombre)
{
    return nombre < 0 ? QString::number(nombre) : QLatin1Char(' ') + QString::number(nombre);
}

QString deuxChiffres(int nombre)
{
    return (nombre < 10 ? QStringLiteral("0") : QString()) + QString::number(nombre);
}

std::optional<int> entier(QStringView texte)
{
    // Digits alone, after an optional minus sign: toInt() would also take a
    // plus sign or surrounding blanks, which no record holds.
    const QStringView chiffres = texte.startsWith(u'-') ? texte.mid(1) : texte;
    if (chiffres.isEmpty() || chiffres.size() > 9)
        return std::nullopt;
    for (QChar c : chiffres) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return texte.toInt();
}

} // namespace

namespace detail {

QString depuisWindows1252ParTable(QByteArrayView octets)
{
    QString texte;
    texte.reserve(octets.size());
    for (char octet : octets) {
        const auto valeur = static_cast<unsigned char>(octet);
        texte.append(valeur >= 0x80 && valeur <= 0x9F ? QChar(de80a9F[valeur - 0x80]) : QChar(valeur));
    }
    return texte;
}

std::optional<QByteArray> versWindows1252ParTable(QStringView texte)
{
    QByteArray octets;
    octets.reserve(texte.size());
    for (QChar c : texte) {
        const char16_t code = c.unicode();
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            octets.append(static_cast<char>(code));
            continue;
        }
        bool trouve = false;
        for (std::size_t i = 0; i < de80a9F.size() && !trouve; ++i) {
            if (de80a9F[i] == code) {
                octets.append(static_cast<char>(0x80 + i));
                trouve = true;
            }
        }
        if (!trouve)
            return std::nullopt;
    }
    return octets;
}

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

} // namespace détail

namespace {

// Outside 0x80..0x9F the code page is Latin-1. Most names never leave that
// range, and handling it here keeps ICU's converter, which Qt loads on first
// use at a cost of over a megabyte, out of the program's start.
bool horsPlage80a9F(QByteArrayView octets)
{
    return std::none_of(octets.begin(), octets.end(), [](char octet) {
        const auto valeur = static_cast<unsigned char>(octet);
        return valeur >= 0x80 && valeur <= 0x9F;
    });
}

bool latin1SansPlage80a9F(QStringView texte)
{
    return std::all_of(texte.begin(), texte.end(), [](QChar c) {
        return c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF);
    });
}

} // namespace

QString depuisWindows1252(QByteArrayView octets)
{
    if (horsPlage80a9F(octets))
        return QString::fromLatin1(octets);
    QStringDecoder decodeur(nomCodePage);
    if (!decodeur.isValid())
        return detail::depuisWindows1252ParTable(octets);
    return decodeur.decode(octets);
}

std::optional<QByteArray> versWindows1252(QStringView texte)
{
    if (latin1SansPlage80a9F(texte))
        return texte.toLatin1();
    // The code page has nothing beyond the first plane. Qt's converter keeps
    // a high surrogate that ends the text for a next call, and would drop it
    // without an error.
    if (std::any_of(texte.begin(), texte.end(), [](QChar c) { return c.isSurrogate(); }))
        return std::nullopt;
    QStringEncoder codeur(nomCodePage);
    if (!codeur.isValid())
        return detail::versWindows1252ParTable(texte);
    QByteArray octets = codeur.encode(texte);
    if (codeur.hasError())
        return std::nullopt;
    return octets;
}

std::optional<QString> refusNomFichier(const QString &nomFichier)
{
    if (auto raison = refusTexte(nomFichier))
        return raison;
    if (QFile::encodeName(nomFichier).size() > longueurMaximale)
        return refus("il est trop long.");
    return std::nullopt;
}

std::optional<QString> refusNom(const QString &nom, SorteNom sorte)
{
    if (auto raison = refusTexte(nom))
        return raison;
    if (commenceParUneMarque(nom))
        return refus(raisonMarque);
    if (sorte == SorteNom::Classe)
        return refusNomFichier(registreEleves(nom));
    if (remplaceraitFichierDuProgramme(nom))
        return refus("il remplacerait un fichier du programme.");
    if (pourraitEtreUnRegistre(nom))
        return refus("il commence par « ELEVES », comme les fichiers qui gardent la liste des élèves de chaque "
                     "classe.");
    // "Zoé.faits" would have its results appended to Zoé's facts file.
    if (nom.endsWith(QLatin1String(".faits"), Qt::CaseInsensitive))
        return refus("il finit par « .faits », comme les fichiers où sont gardées les réponses des élèves.");
    // A student has both files; the facts file's name is the longer.
    if (auto raison = refusNomFichier(fichierResultats(nom)))
        return raison;
    return refusNomFichier(fichierFaits(nom));
}

QString registreEleves(const QString &classe)
{
    return QStringLiteral("ELEVES") + classe + QStringLiteral(".txt");
}

QString fichierResultats(const QString &eleve)
{
    return eleve + QStringLiteral(".txt");
}

std::optional<QString> resultatsExistants(const QString &eleve)
{
    if (refusNom(eleve, SorteNom::Eleve))
        return std::nullopt;
    const QString fichier = fichierResultats(eleve);
    if (!existe(fichier))
        return std::nullopt;
    return fichier;
}

qsizetype longueurMaximaleNom(SorteNom sorte)
{
    // A student's longest file is the facts file.
    const QString fichierVide = sorte == SorteNom::Classe ? registreEleves(QString()) : fichierFaits(QString());
    return longueurMaximale - fichierVide.size();
}

QString messageDefaut(Defaut defaut, const QString &nomFichier)
{
    const QString fichier = enCitation(nomFichier);
    switch (defaut) {
    case Defaut::Aucun:
        break;
    case Defaut::NomRefuse:
        return fichier + QStringLiteral(" : ") + refusNomFichier(nomFichier).value_or(QString());
    case Defaut::Illisible:
        return QStringLiteral("Le fichier %1 est là, mais il ne peut pas être lu.").arg(fichier);
    case Defaut::PasUnFichier:
        return QStringLiteral("%1 n'est pas un fichier ordinaire du dossier (c'est un lien, un dossier ou un "
                              "périphérique) : le programme ne s'en sert pas.")
            .arg(fichier);
    case Defaut::TropGrand:
        return QStringLiteral("Le fichier %1 est trop grand pour être lu.").arg(fichier);
    case Defaut::LigneTropLongue:
        return QStringLiteral("Le fichier %1 contient une ligne trop longue pour être un nom : il a sans doute "
                              "été abîmé.")
            .arg(fichier);
    case Defaut::NonEcrit:
        return QStringLiteral("Le fichier %1 n'a pas pu être enregistré ; il est resté tel qu'il était.")
            .arg(fichier);
    case Defaut::Occupe:
        return QStringLiteral("Le fichier %1 est resté occupé trop longtemps par un autre ordinateur qui se sert du "
                              "même dossier ; rien n'y a été changé. Réessayez dans un moment.")
            .arg(fichier);
    }
    return {};
}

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

std::optional<QString> refusEcriture(const QStringList &lignes)
{
    if (!lignes.isEmpty() && commenceParUneMarque(lignes.first()))
        return enCitation(lignes.first()) + QStringLiteral(" : ") + refus(raisonMarque);
    for (const QString &ligne : lignes) {
        // A line holding a line end would come back as two values.
        if (contientFinDeLigne(ligne))
            return enCitation(ligne) + QStringLiteral(" : ") + refus("il contient un caractère invisible.");
        if (!versWindows1252(ligne))
            return enCitation(ligne) + QStringLiteral(" : ")
                 + refus("il contient un caractère que le programme ne sait pas enregistrer.");
    }
    return std::nullopt;
}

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
        const bool existait = ::lstat(chemin.constData(), &avant) == 0;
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
    // Created here, or opened without following a link: a file this call
    // created is removed again if the write fails.
    bool cree = true;
    int fd = ouvrir(chemin, O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) {
        cree = false;
        fd = ouvrir(chemin, O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    }
    if (fd < 0)
        return errno == ELOOP || errno == EISDIR || errno == ENXIO ? Defaut::PasUnFichier : Defaut::NonEcrit;

    // A hard link would carry the write to a file outside the folder.
    struct stat etat {};
    if (etatFrais(fd, &etat) != 0 || !S_ISREG(etat.st_mode) || etat.st_nlink != 1) {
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

bool existe(const QString &nomFichier)
{
    return !refusNomFichier(nomFichier) && QFileInfo(nomFichier).isFile();
}

QStringList lireLignes(const QString &nomFichier)
{
    return lireResultats(nomFichier).lignes;
}

QString lireTout(const QString &nomFichier)
{
    return lireResultatsEntiers(nomFichier).texte;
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
        if (::lstat(chemin.constData(), &etat) != 0)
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

QString construireEnregistrement(const ResultatPartie &resultat)
{
    const QString blanc = QStringLiteral(" ");
    QString ligne;
    ligne += texteSigne(resultat.table) + QStringLiteral("   ");
    if (resultat.justes < 10)
        ligne += blanc;
    ligne += texteSigne(resultat.justes) + QStringLiteral("  ");
    if (resultat.bilan < 100)
        ligne += blanc;
    ligne += texteSigne(resultat.bilan) + QStringLiteral("   ");
    if (resultat.secondes < 100)
        ligne += blanc;
    ligne += texteSigne(resultat.secondes) + QStringLiteral("   ");
    ligne += deuxChiffres(resultat.date.jour) + QLatin1Char('/');
    ligne += deuxChiffres(resultat.date.mois) + QLatin1Char('/');
    ligne += QString::number(resultat.date.annee);
    return ligne;
}

namespace {

// dd/mm/yyyy, as the record writes it, of a day that exists.
QDate date(QStringView texte)
{
    if (texte.size() != 10 || texte.at(2) != u'/' || texte.at(5) != u'/')
        return {};
    const auto jour = entier(texte.sliced(0, 2));
    const auto mois = entier(texte.sliced(3, 2));
    const auto annee = entier(texte.sliced(6, 4));
    if (!jour || !mois || !annee || *jour < 0 || *mois < 0 || *annee < 0)
        return {};
    return QDate(*annee, *mois, *jour);
}

} // namespace

std::optional<Enregistrement> lireEnregistrement(QStringView ligne)
{
    const auto morceaux = ligne.split(u' ', Qt::SkipEmptyParts);
    if (morceaux.size() != 5)
        return std::nullopt;
    const auto table = entier(morceaux[0]);
    const auto justes = entier(morceaux[1]);
    const auto bilan = entier(morceaux[2]);
    const auto secondes = entier(morceaux[3]);
    const QDate jour = date(morceaux[4]);
    if (!table || !justes || !bilan || !secondes || !jour.isValid())
        return std::nullopt;
    if (*table < 2 || *table > 9 || *justes < 0 || *justes > 20 || *bilan > 100 || *secondes < 0)
        return std::nullopt;
    return Enregistrement{*table, *justes, *bilan, *secondes, morceaux[4].toString(), jour};
}

bool ligneDeLaTable(QStringView ligne, int table)
{
    // A line a crash cut short, or a hand edit spoilt, is no game of any table.
    const auto enregistrement = lireEnregistrement(ligne);
    return enregistrement && enregistrement->table == table;
}

} // namespace tabulo::fichiers
