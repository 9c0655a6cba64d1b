// SPDX-License-Identifier: GPL-3.0-or-later
#include "Renommage.h"

#include "FichierFaits.h"
#include "FichiersDonnees.h"
#include "Homonymes.h"
#include "OrdreNoms.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <linux/fs.h>
#include <unistd.h>

namespace tabulo::renommage {

using fichiers::Defaut;

namespace {

// A rename that never replaces: the kernel's own check where the file
// system has it, else a look first, under the locks the caller holds.
bool deplacer(const QString &de, const QString &vers)
{
    // The names go to the system calls as bytes in the file system's encoding. With
    // RENAME_NOREPLACE the kernel itself refuses a target that exists, so no other process can
    // slip a file in between a check and the move.
    const QByteArray source = QFile::encodeName(de);
    const QByteArray cible = QFile::encodeName(vers);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, cible.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // EINVAL or ENOSYS means the file system or the kernel does not offer RENAME_NOREPLACE. Any
    // other error, an existing target included, is a real refusal and gets no second try.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // Plain rename() would replace a target, so the look at vers comes first. Only the
    // VerrouFichier locks the callers hold keep the name free between the look and the move.
    return fichiers::presence(vers).absent && ::rename(source.constData(), cible.constData()) == 0;
}

// A new file with the same bytes, read as every data file is (never through
// a link, never more than the program reads); never over one already there.
bool copier(const QString &de, const QString &vers, qint64 tailleMaximale)
{
    // A fault while reading, or a source that is not there, stops the copy before any file is
    // created at the new name.
    const fichiers::OctetsLus lus = fichiers::lireOctets(de, tailleMaximale);
    if (lus.defaut != Defaut::Aucun || lus.absent)
        return false;
    const QByteArray &octets = lus.octets;
    QFile cible(vers);
    // NewOnly makes the open fail when vers already exists, so a copy never writes into a file
    // that was there before.
    if (!cible.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    // A short write or a failed flush removes the new file, so the caller's undo finds no half
    // copy left under the new name.
    if (cible.write(octets) != octets.size() || !cible.flush()) {
        cible.close();
        cible.remove();
        return false;
    }
    return true;
}

QString cite(const QString &texte)
{
    return QStringLiteral("« ") + texte + QStringLiteral(" »");
}

// The default student's file names the old class or student: it follows.
bool suivreDefaut(const QString &classe, const QString &ancienEleve, const QString &nouvelleClasse,
                  const QString &nouvelEleve)
{
    // An absent or empty DEFAUT.txt has nothing to follow, so it counts as followed. An unreadable
    // one counts as not followed.
    const fichiers::LignesLues defaut = fichiers::lireRegistre(fichiers::fichierDefaut);
    if (defaut.absent || defaut.lignes.isEmpty())
        return true;
    if (defaut.defaut != Defaut::Aucun)
        return false;
    QStringList lignes = defaut.lignes;
    // The first line is the class: a default naming another class is left as it is.
    if (lignes.first() != classe)
        return true;
    if (!ancienEleve.isEmpty()) {
        if (lignes.value(1) != ancienEleve)
            return true;
        lignes[1] = nouvelEleve;
    } else
        lignes[0] = nouvelleClasse;
    return fichiers::remplacer(fichiers::fichierDefaut, lignes) == Defaut::Aucun;
}

// The old name's line in a register replaced by the new one, sorted.
Defaut changerLigne(const QString &registre, const QString &ancien, const QString &nouveau, bool &manquant)
{
    // For a register ["Léa", "Paul"] with Paul renamed to Zoé, the callback gives ["Léa", "Zoé"]
    // in OrdreNoms order. When the old name is missing, it returns nothing and only manquant tells
    // the caller why.
    const OrdreNoms ordre;
    return fichiers::changerRegistre(registre, [&](const fichiers::LignesLues &lu) -> std::optional<QStringList> {
               manquant = false;
               QStringList lignes = lu.lignes;
               const qsizetype place = lignes.indexOf(ancien);
               if (place < 0) {
                   manquant = true;
                   return std::nullopt;
               }
               // Every copy of the old line goes. The new one is added only when absent, so it
               // never appears twice.
               lignes.removeAll(ancien);
               if (!lignes.contains(nouveau))
                   lignes << nouveau;
               ordre.trier(lignes);
               return lignes;
           })
        .defaut;
}

// Why nothing changed when something other than nothing holds a file's
// name: the new name's file already there, or what keeps the program off it.
// Nothing when the name is free.
std::optional<QString> refusOccupe(const QString &fichier)
{
    // A fault here, such as a link or a folder in the name's place, gives the reader's own
    // message. A plain file gives the "already there" message.
    const fichiers::Presence presence = fichiers::presence(fichier);
    if (presence.absent)
        return std::nullopt;
    if (presence.defaut != Defaut::Aucun)
        return fichiers::messageDefaut(presence.defaut, fichier) + QStringLiteral(" Rien n'a changé.");
    return QStringLiteral("Le fichier %1 existe déjà dans le dossier : il n'est pas remplacé, et rien n'a changé. "
                          "Choisissez un autre nom.")
        .arg(cite(fichier));
}

// Why a new name cannot be taken at all, before any file is looked at.
std::optional<QString> refusNouveauNom(const QString &ancien, const QString &nouveau, fichiers::SorteNom sorte)
{
    // The validator is asked first, then equality. == compares case, so "paul" to "Paul" passes on
    // to the write check.
    if (const auto refus = fichiers::refusNom(nouveau, sorte))
        return cite(nouveau) + QStringLiteral(" : ") + *refus;
    if (nouveau == ancien)
        return QStringLiteral("Le nouveau nom est le même que l'ancien : rien n'a changé.");
    return fichiers::refusEcriture({nouveau});
}

} // namespace

Issue renommerEleve(const QString &classe, const QString &ancien, const QString &nouveau)
{
    Issue issue;
    if (const std::optional<QString> refus = refusNouveauNom(ancien, nouveau, fichiers::SorteNom::Eleve)) {
        issue.raison = *refus;
        return issue;
    }
    const QString registre = fichiers::registreEleves(classe);
    const QString resultats = fichiers::fichierResultats(ancien);
    const QString faits = fichiers::fichierFaits(ancien);
    const QString nouveauxResultats = fichiers::fichierResultats(nouveau);
    const QString nouveauxFaits = fichiers::fichierFaits(nouveau);
    // The array keeps all five locks until the function returns, so every read, move and write
    // below happens under them. The first lock that fails stops the rename before any file is
    // read.
    const fichiers::VerrouFichier verrous[] = {fichiers::VerrouFichier(registre), fichiers::VerrouFichier(resultats),
                                               fichiers::VerrouFichier(faits),
                                               fichiers::VerrouFichier(nouveauxResultats),
                                               fichiers::VerrouFichier(nouveauxFaits)};
    for (const fichiers::VerrouFichier &verrou : verrous) {
        if (verrou.defaut() != Defaut::Aucun) {
            issue.raison = fichiers::messageDefaut(verrou.defaut(), registre);
            return issue;
        }
    }

    const fichiers::LignesLues lu = fichiers::lireRegistre(registre);
    if (lu.defaut != Defaut::Aucun) {
        issue.raison = fichiers::messageDefaut(lu.defaut, registre);
        return issue;
    }
    // The name may have left the register since the dialog listed it.
    if (!lu.lignes.contains(ancien)) {
        issue.raison = QStringLiteral("%1 n'est plus dans la liste de la classe %2 : rien n'a changé.")
                           .arg(cite(ancien), classe);
        return issue;
    }
    // Letter case is ignored here: with "Lea" in the class, renaming Paul to "LEA" is refused,
    // since both children would get one file name on a case-blind file system.
    for (const QString &nom : lu.lignes) {
        if (nom != ancien && nom.compare(nouveau, Qt::CaseInsensitive) == 0) {
            issue.raison = QStringLiteral("Il y a déjà un élève %1 dans la classe %2 : rien n'a changé.")
                               .arg(cite(nom), classe);
            return issue;
        }
    }
    // The current class is left out of the search, so only other classes' lists refuse the new
    // name.
    const fichiers::AutresClasses autres(classe);
    issue.autresClasses = autres.classesQuiListent(nouveau);
    if (!issue.autresClasses.isEmpty()) {
        issue.raison = QStringLiteral("Il y a déjà un élève %1 dans %2 : leurs résultats seraient mélangés. "
                                      "Choisissez un autre nom, par exemple avec l'initiale du nom de famille.")
                           .arg(cite(nouveau), fichiers::enumererClasses(issue.autresClasses));
        return issue;
    }
    // Letter case alone changes: one file on a classroom PC's file system.
    const bool memeFichier = nouveau.compare(ancien, Qt::CaseInsensitive) == 0;
    // When only the case changes, the new files are the old ones on such a system, and refusOccupe
    // would refuse them. So the check is skipped.
    for (const QString &fichier : {nouveauxResultats, nouveauxFaits}) {
        if (auto refus = memeFichier ? std::nullopt : refusOccupe(fichier)) {
            issue.raison = *refus;
            return issue;
        }
    }

    // The old name's files, looked at before anything moves: one the program
    // would not read (a link, a folder) stops the rename, as an unreadable
    // register does.
    struct Suivant
    {
        QString de, vers;
        qint64 tailleMaximale;
    };
    QList<Suivant> suivants;
    // A file that is absent is skipped, as for a student with no games yet. Only the files that
    // are present go into suivants.
    for (const Suivant &suivant : {Suivant{resultats, nouveauxResultats, fichiers::tailleMaximaleResultats},
                                   Suivant{faits, nouveauxFaits, fichiers::tailleMaximaleFaits}}) {
        const fichiers::Presence presence = fichiers::presence(suivant.de);
        if (presence.defaut != Defaut::Aucun) {
            issue.raison = fichiers::messageDefaut(presence.defaut, suivant.de) + QStringLiteral(" Rien n'a changé.");
            return issue;
        }
        if (!presence.absent)
            suivants.append(suivant);
    }

    // When another class lists the old name, its files are copied and kept, not moved.
    issue.copiesPour = autres.classesQuiListent(ancien);
    const bool copie = !issue.copiesPour.isEmpty();
    QList<std::pair<QString, QString>> faitsDeplaces;
    // faitsDeplaces holds only the steps that succeeded, so defaire removes the copies, or moves
    // back the files, that were done and no others.
    const auto defaire = [&] {
        for (const auto &[de, vers] : faitsDeplaces) {
            if (copie)
                QFile::remove(vers);
            else
                deplacer(vers, de);
        }
    };
    for (const auto &[de, vers, tailleMaximale] : std::as_const(suivants)) {
        if (!(copie ? copier(de, vers, tailleMaximale) : deplacer(de, vers))) {
            defaire();
            issue.raison = QStringLiteral("Le fichier %1 n'a pas pu être renommé : rien n'a changé.").arg(cite(de));
            return issue;
        }
        faitsDeplaces.append({de, vers});
    }
    bool manquant = false;
    // The register changes last, after the files, so a failed write can still undo every file
    // step.
    const Defaut defaut = changerLigne(registre, ancien, nouveau, manquant);
    if (defaut != Defaut::Aucun || manquant) {
        defaire();
        // A missing line with no write fault is reported as NonEcrit, so the teacher still gets a
        // message about the register.
        issue.raison = fichiers::messageDefaut(defaut == Defaut::Aucun ? Defaut::NonEcrit : defaut, registre)
                     + QStringLiteral(" Rien n'a changé.");
        return issue;
    }
    issue.fait = true;
    // DEFAUT.txt follows only after the rename is done, and a failure there does not undo it: fait
    // stays true.
    issue.defautNonSuivi = !suivreDefaut(classe, ancien, classe, nouveau);
    return issue;
}

Issue renommerClasse(const QString &ancien, const QString &nouveau)
{
    Issue issue;
    if (const std::optional<QString> refus = refusNouveauNom(ancien, nouveau, fichiers::SorteNom::Classe)) {
        issue.raison = *refus;
        return issue;
    }
    const QString registre = fichiers::registreEleves(ancien);
    const QString nouveauRegistre = fichiers::registreEleves(nouveau);
    // The lock on CLASSES.txt and on both register names is held for the whole rename.
    const fichiers::VerrouFichier verrous[] = {fichiers::VerrouFichier(fichiers::fichierClasses),
                                               fichiers::VerrouFichier(registre),
                                               fichiers::VerrouFichier(nouveauRegistre)};
    for (const fichiers::VerrouFichier &verrou : verrous) {
        if (verrou.defaut() != Defaut::Aucun) {
            issue.raison = fichiers::messageDefaut(verrou.defaut(), fichiers::fichierClasses);
            return issue;
        }
    }
    const fichiers::LignesLues classes = fichiers::lireRegistre(fichiers::fichierClasses);
    if (classes.defaut != Defaut::Aucun) {
        issue.raison = fichiers::messageDefaut(classes.defaut, fichiers::fichierClasses);
        return issue;
    }
    // Case is ignored as for students: with "CM1" listed, renaming another class to "cm1" is
    // refused.
    for (const QString &classe : classes.lignes) {
        if (classe != ancien && classe.compare(nouveau, Qt::CaseInsensitive) == 0) {
            issue.raison =
                QStringLiteral("Il y a déjà une classe %1 : rien n'a changé.").arg(cite(classe));
            return issue;
        }
    }
    const bool memeFichier = nouveau.compare(ancien, Qt::CaseInsensitive) == 0;
    if (auto refus = memeFichier ? std::nullopt : refusOccupe(nouveauRegistre)) {
        issue.raison = *refus;
        return issue;
    }
    // A class may have no register file yet. Then only its line in CLASSES.txt changes.
    const fichiers::Presence presenceRegistre = fichiers::presence(registre);
    if (presenceRegistre.defaut != Defaut::Aucun) {
        issue.raison = fichiers::messageDefaut(presenceRegistre.defaut, registre) + QStringLiteral(" Rien n'a changé.");
        return issue;
    }
    const bool avecRegistre = !presenceRegistre.absent;
    // The register moves before the list changes, so a failed list write can move it back.
    if (avecRegistre && !deplacer(registre, nouveauRegistre)) {
        issue.raison = QStringLiteral("Le fichier %1 n'a pas pu être renommé : rien n'a changé.").arg(cite(registre));
        return issue;
    }
    bool manquant = false;
    const Defaut defaut = changerLigne(fichiers::fichierClasses, ancien, nouveau, manquant);
    // A class the register file alone made (a hand-edited folder) has no
    // line to change: its file moved, that is the rename.
    if (defaut != Defaut::Aucun || (manquant && !avecRegistre)) {
        // The move is undone so the register keeps the old class name, which CLASSES.txt still
        // lists.
        if (avecRegistre)
            deplacer(nouveauRegistre, registre);
        issue.raison = manquant ? QStringLiteral("La classe %1 n'est plus dans la liste des classes : rien n'a "
                                                 "changé.")
                                      .arg(cite(ancien))
                                : fichiers::messageDefaut(defaut, fichiers::fichierClasses)
                                      + QStringLiteral(" Rien n'a changé.");
        return issue;
    }
    issue.fait = true;
    // Empty student names make suivreDefaut rewrite the class line of DEFAUT.txt.
    issue.defautNonSuivi = !suivreDefaut(ancien, QString(), nouveau, QString());
    return issue;
}

} // namespace tabulo::renommage
