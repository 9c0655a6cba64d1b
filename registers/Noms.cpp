// SPDX-License-Identifier: GPL-3.0-or-later
#include "Noms.h"

#include "Encodage.h"
#include "FichierFaits.h"
#include "LectureSure.h"

#include <QFile>

#include <array>

namespace tabulo::fichiers {

using detail::contientFinDeLigne;
using detail::enCitation;

namespace {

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

} // namespace

QString detail::enCitation(const QString &nom)
{
    return QStringLiteral("« ") + nom + QStringLiteral(" »");
}

bool detail::contientFinDeLigne(const QString &texte)
{
    return texte.contains(u'\r') || texte.contains(u'\n');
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

std::optional<QString> resultatsPermis(const QString &eleve)
{
    if (refusNom(eleve, SorteNom::Eleve))
        return std::nullopt;
    return fichierResultats(eleve);
}

qsizetype longueurMaximaleNom(SorteNom sorte)
{
    // A student's longest file is the facts file.
    const QString fichierVide = sorte == SorteNom::Classe ? registreEleves(QString()) : fichierFaits(QString());
    return longueurMaximale - fichierVide.size();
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

} // namespace tabulo::fichiers
