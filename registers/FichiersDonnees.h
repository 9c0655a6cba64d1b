#pragma once

// The data files of the working directory: class register, student registers,
// results files and the default-student file. On disk: Windows-1252, CR LF
// after every line, no byte-order mark. In memory: ordinary QStrings.

#include "Defaut.h"
#include "FichierNeuf.h"
#include "Partie.h"
#include "VerrouFichier.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>

namespace tabulo::fichiers {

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

// The longest name the validator may accept, in characters: one of plain
// ASCII letters, whose file name takes one byte a character. The edit boxes
// and the register reader are bounded by it.
qsizetype longueurMaximaleNom(SorteNom sorte);

// One sentence for an Erreur box that names the file.
QString messageDefaut(Defaut defaut, const QString &nomFichier);

// What a reader hands back. A missing file is no fault: it reads as nothing,
// as it always has; a file that is there but cannot be read is one, so that
// no caller takes it for an empty one and writes over it.
struct LignesLues
{
    QStringList lignes;
    Defaut defaut = Defaut::Aucun;
    bool absent = false;
};

struct TexteLu
{
    QString texte;
    Defaut defaut = Defaut::Aucun;
    bool absent = false;
};

// The bytes of a regular file of at most tailleMaximale bytes.
struct OctetsLus
{
    QByteArray octets;
    Defaut defaut = Defaut::Aucun;
    bool absent = false;
};
OctetsLus lireOctets(const QString &nomFichier, qint64 tailleMaximale);

// Files of at most these sizes are read; a larger one is a fault, never read
// whole into memory.
inline constexpr qint64 tailleMaximaleRegistre = 4 * 1024 * 1024;
inline constexpr qint64 tailleMaximaleResultats = 16 * 1024 * 1024;

// A register ("CLASSES.txt", a student register, "DEFAUT.txt"): every line
// must be short enough to be a name. A byte-order mark says the file is UTF-8
// or UTF-16 (saved by a modern editor); without one it is Windows-1252.
LignesLues lireRegistre(const QString &nomFichier);
// A results file, as lines or whole: Windows-1252, the records' own, after
// the mark of a UTF-8 file if any.
LignesLues lireResultats(const QString &nomFichier);
TexteLu lireResultatsEntiers(const QString &nomFichier);

// Writing, with what went wrong. A rewrite goes to a temporary file beside
// the old one (".Tabulo-…"), which replaces it only once complete; an append
// first ends a last line that lacks its CR LF, and a failed one leaves the
// file as it was, or no file when there was none.
Defaut remplacer(const QString &nomFichier, const QStringList &lignes);
Defaut remplacerOctets(const QString &nomFichier, QByteArrayView octets);
Defaut ajouterPartie(const QString &nomFichier, const QString &enregistrement);
// enteteSiVide goes first into a new or empty file.
Defaut ajouterOctets(const QString &nomFichier, QByteArrayView octets, QByteArrayView enteteSiVide = {});

// A register changed in one critical section: read under its lock, its lines
// handed to changer, which returns the lines to write back, or nothing to
// leave the file as it is. An empty list removes the file: a register with no
// names is no register. A read fault stops before changer is called. Another
// PC's change made meanwhile is in what changer gets, never written over.
struct ChangementRegistre
{
    LignesLues lu;
    Defaut defaut = Defaut::Aucun; // of the read, the lock or the write
};
ChangementRegistre changerRegistre(const QString &nomFichier,
                                   const std::function<std::optional<QStringList>(const LignesLues &)> &changer);

// Why lines cannot be written to a file ("« Łukasz » : Ce nom ne peut pas être
// utilisé : …", the validator's words), or nothing when they can.
std::optional<QString> refusEcriture(const QStringList &lignes);

// ecrireSousNomLibre() of a data file: under the lock of the first name, so
// that two copies do not both pass over it to the same next one, and only
// under a name the validator takes. The name written, or what went wrong.
struct Creation
{
    QString nom;
    Defaut defaut = Defaut::Aucun;
};
Creation creerSousNomLibre(const QString &base, const QString &extension, QByteArrayView octets);

// The six operations, in their plain form. Every name is relative to the
// working directory; a name that would leave it or name a device is refused.
// Any fault reads as no lines or no text and writes nothing: false.
bool existe(const QString &nomFichier);
QStringList lireLignes(const QString &nomFichier);
QString lireTout(const QString &nomFichier);
bool reecrire(const QString &nomFichier, const QStringList &lignes);
bool ajouterEnregistrement(const QString &nomFichier, const QString &enregistrement);
bool supprimer(const QString &nomFichier);
// The removal, with what went wrong (NonEcrit also when there was no file).
Defaut supprimerFichier(const QString &nomFichier);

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

    // The game it records, without its player, as construireEnregistrement takes it.
    ResultatPartie resultat() const
    {
        return ResultatPartie{{}, table, justes, bilan, secondes, Date{jour.day(), jour.month(), jour.year()}};
    }

    bool operator==(const Enregistrement &) const = default;
};

// The pieces of a record are separated by blanks whose count shifts with the
// values (a negative score, a long game), so the record is cut on blanks, not
// read by columns. A line that is not a whole record (an empty separating
// line, a hand-edited file) gives nothing.
std::optional<Enregistrement> lireEnregistrement(QStringView ligne);

// Whether a line of a results file is a whole record of table N, 2 to 9:
// what the readers of one table keep (the class listing, the printed class
// report). The empty lines between records, and a record a crash cut short,
// belong to no table.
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

// What the readers make of a file's bytes, reachable for the fuzz tests:
// the text, decoded after its byte-order mark if any, then its lines, each
// no longer than longueurMaximaleLigne characters (else LigneTropLongue and
// no lines); a negative bound takes any length.
QString texteDepuisOctets(QByteArrayView octets);
LignesLues lignesDepuisOctets(QByteArrayView octets, qsizetype longueurMaximaleLigne);
} // namespace détail

} // namespace tabulo::fichiers
