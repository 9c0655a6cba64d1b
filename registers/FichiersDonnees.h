#pragma once

// The data files of the working directory: class register, student registers,
// results files and the default-student file. On disk: Windows-1252, CR LF
// after every line, no byte-order mark. In memory: ordinary QStrings.

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace tabulo {
struct ResultatPartie;

namespace fichiers {

inline const QString fichierClasses = QStringLiteral("CLASSES.txt");
inline const QString fichierDefaut = QStringLiteral("DEFAUT.txt");

enum class SorteNom { Classe, Eleve };

// Why a name may not become (part of) a file name, or nothing when it may.
// The message is written for a child or a teacher, in French, one sentence.
std::optional<QString> refusNom(const QString &nom, SorteNom sorte);

// "ELEVES" + class + ".txt" and student + ".txt".
QString registreEleves(const QString &classe);
QString fichierResultats(const QString &eleve);

// The results file of a student, when there is one to read or delete. A
// name the validator refuses (a hand-edited register) has no results, even
// if a file of that name exists: "CLASSES" must not read or delete the class
// register as results.
std::optional<QString> resultatsExistants(const QString &eleve);

// The six operations. Every name is relative to the working directory; a
// name that would leave it or name a device is refused (nothing is touched,
// false / empty result).
bool existe(const QString &nomFichier);
QStringList lireLignes(const QString &nomFichier);
QString lireTout(const QString &nomFichier);
bool reecrire(const QString &nomFichier, const QStringList &lignes);
bool ajouterEnregistrement(const QString &nomFichier, const QString &enregistrement);
bool supprimer(const QString &nomFichier);

// The result line of one game, without its line end.
QString construireEnregistrement(const ResultatPartie &resultat);

// One result line of a results file, read back.
struct Enregistrement
{
    int table = 0;
    int justes = 0;
    int bilan = 0;
    int secondes = 0;
    QString date; // as written in the record, dd/mm/yyyy
    QDate jour;
};

// The pieces of a record are separated by blanks whose count shifts with the
// values (a negative score, a long game), so the record is cut on blanks, not
// read by columns. A line that is not a whole record (an empty separating
// line, a hand-edited file) gives nothing.
std::optional<Enregistrement> lireEnregistrement(QStringView ligne);

// Whether a line of a results file belongs to table N, 2 to 9, where lines
// are shown as stored (the class listing, the printed class report): column
// 2 of every record holds its table's digit, and a hand-edited line that is
// no whole record still goes by that column. The empty lines between
// records belong to no table.
bool ligneDeLaTable(QStringView ligne, int table);

// Why a name may not be handed to the six operations above (a plain file
// name of the working directory), or nothing when it may.
std::optional<QString> refusNomFichier(const QString &nomFichier);

// Windows-1252, the text of every data file. Encoding fails (nothing) on a
// character the code page cannot store: it is never replaced silently.
QString depuisWindows1252(QByteArrayView octets);
std::optional<QByteArray> versWindows1252(QStringView texte);

namespace detail {
// The table the conversions fall back on when Qt is built without the code
// page; reachable here so that it is tested on every build.
QString depuisWindows1252ParTable(QByteArrayView octets);
std::optional<QByteArray> versWindows1252ParTable(QStringView texte);
} // namespace détail

} // namespace fichiers
} // namespace tabulo
