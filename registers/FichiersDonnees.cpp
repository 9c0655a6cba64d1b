#include "FichiersDonnees.h"

#include <algorithm>

#include "FichierFaits.h"
#include "Partie.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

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

// A results file named like a register or the default-student file would
// have records appended to that file.
bool remplaceraitFichierDuProgramme(const QString &eleve)
{
    const QString fichier = fichierResultats(eleve);
    return fichier.compare(fichierClasses, Qt::CaseInsensitive) == 0
        || fichier.compare(fichierDefaut, Qt::CaseInsensitive) == 0
        || fichier.startsWith(QLatin1String("ELEVES"), Qt::CaseInsensitive);
}

bool contientFinDeLigne(const QString &texte)
{
    return texte.contains(u'\r') || texte.contains(u'\n');
}

std::optional<QByteArray> lireOctets(const QString &nomFichier)
{
    if (refusNomFichier(nomFichier))
        return std::nullopt;
    QFile fichier(nomFichier);
    if (!fichier.open(QIODevice::ReadOnly))
        return std::nullopt;
    return fichier.readAll();
}

// Hand-edited files may end their lines with a lone LF or a lone CR: each of
// CR LF, LF and CR ends one line, so no line ever holds a line-end character.
QStringList decouperLignes(const QString &texte)
{
    QStringList lignes;
    qsizetype debut = 0;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lignes.append(texte.mid(debut, i - debut));
        if (c == u'\r' && i + 1 < texte.size() && texte.at(i + 1) == u'\n')
            ++i;
        debut = i + 1;
    }
    if (debut < texte.size())
        lignes.append(texte.mid(debut));
    return lignes;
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
    if (sorte == SorteNom::Classe)
        return refusNomFichier(registreEleves(nom));
    if (remplaceraitFichierDuProgramme(nom))
        return refus("il remplacerait un fichier du programme.");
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

bool existe(const QString &nomFichier)
{
    return !refusNomFichier(nomFichier) && QFileInfo(nomFichier).isFile();
}

QStringList lireLignes(const QString &nomFichier)
{
    const auto octets = lireOctets(nomFichier);
    return octets ? decouperLignes(depuisWindows1252(*octets)) : QStringList();
}

QString lireTout(const QString &nomFichier)
{
    const auto octets = lireOctets(nomFichier);
    return octets ? depuisWindows1252(*octets) : QString();
}

bool reecrire(const QString &nomFichier, const QStringList &lignes)
{
    if (refusNomFichier(nomFichier))
        return false;
    // A line holding a line end would come back as two values.
    QByteArray contenu;
    for (const QString &ligne : lignes) {
        const auto octets = versWindows1252(ligne);
        if (!octets || contientFinDeLigne(ligne))
            return false;
        contenu += *octets;
        contenu += "\r\n";
    }
    // The new content goes to a file beside the old one, which replaces it
    // only once complete: an interrupted rewrite leaves the old file whole.
    // Unbuffered, because Qt 6.4's commit() does not notice a write that
    // fails while its buffer is flushed, and would install a cut file.
    QSaveFile fichier(nomFichier);
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (fichier.write(contenu) != contenu.size()) {
        fichier.cancelWriting();
        return false;
    }
    return fichier.commit();
}

bool ajouterEnregistrement(const QString &nomFichier, const QString &enregistrement)
{
    if (refusNomFichier(nomFichier) || contientFinDeLigne(enregistrement))
        return false;
    const auto texte = versWindows1252(enregistrement);
    if (!texte)
        return false;
    const QByteArray octets = *texte + "\r\n\r\n";

    // Unbuffered: the record and its empty line go down in one write.
    QFile fichier(nomFichier);
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const qint64 tailleAvant = fichier.size();
    if (fichier.write(octets) != octets.size()) {
        // A record cut short would glue itself to the next game's line.
        fichier.resize(tailleAvant);
        return false;
    }
    fichier.close();
    return fichier.error() == QFileDevice::NoError;
}

bool supprimer(const QString &nomFichier)
{
    return !refusNomFichier(nomFichier) && QFile::remove(nomFichier);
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

std::optional<Enregistrement> lireEnregistrement(QStringView ligne)
{
    const auto morceaux = ligne.split(u' ', Qt::SkipEmptyParts);
    if (morceaux.size() != 5)
        return std::nullopt;
    const auto table = entier(morceaux[0]);
    const auto justes = entier(morceaux[1]);
    const auto bilan = entier(morceaux[2]);
    const auto secondes = entier(morceaux[3]);
    if (!table || !justes || !bilan || !secondes)
        return std::nullopt;
    if (*table < 2 || *table > 9 || *justes < 0 || *justes > 20 || *bilan > 100 || *secondes < 0)
        return std::nullopt;
    const QString date = morceaux[4].toString();
    const QDate jour = QDate::fromString(date, QStringLiteral("dd/MM/yyyy"));
    if (date.size() != 10 || !jour.isValid())
        return std::nullopt;
    return Enregistrement{*table, *justes, *bilan, *secondes, date, jour};
}

bool ligneDeLaTable(QStringView ligne, int table)
{
    return table >= 2 && table <= 9 && ligne.size() >= 2 && ligne.at(1) == QChar(u'0' + table);
}

} // namespace tabulo::fichiers
