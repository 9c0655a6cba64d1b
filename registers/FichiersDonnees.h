#pragma once

// The data files of the working directory: class register, student registers,
// results files and the default-student file. On disk: Windows-1252, CR LF
// after every line, no byte-order mark. In memory: ordinary QStrings.

#include <QString>
#include <QStringList>
#include <optional>

namespace tabulo {
struct RésultatPartie;

namespace fichiers {

inline const QString fichierClasses = QStringLiteral("CLASSES.txt");
inline const QString fichierDéfaut = QStringLiteral("DEFAUT.txt");

enum class SorteNom { Classe, Élève };

// Why a name may not become (part of) a file name, or nothing when it may.
// The message is written for a child or a teacher, in French, one sentence.
std::optional<QString> refusNom(const QString &nom, SorteNom sorte);

// "ELEVES" + class + ".txt" and student + ".txt".
QString registreÉlèves(const QString &classe);
QString fichierRésultats(const QString &élève);

// The six operations. Every name is relative to the working directory; a
// name that would leave it or name a device is refused (nothing is touched,
// false / empty result).
bool existe(const QString &nomFichier);
QStringList lireLignes(const QString &nomFichier);
QString lireTout(const QString &nomFichier);
bool réécrire(const QString &nomFichier, const QStringList &lignes);
bool ajouterEnregistrement(const QString &nomFichier, const QString &enregistrement);
bool supprimer(const QString &nomFichier);

// The result line of one game, without its line end.
QString construireEnregistrement(const RésultatPartie &résultat);

} // namespace fichiers
} // namespace tabulo
