// SPDX-License-Identifier: GPL-3.0-or-later
#include "Suppression.h"

#include "FichierFaits.h"
#include "Homonymes.h"

#include <QSet>

namespace tabulo::suppression {

using fichiers::Defaut;
using fichiers::SorteNom;

Retrait retirerNoms(const QString &fichier, const QStringList &noms)
{
    const QSet<QString> partants(noms.begin(), noms.end());
    Retrait retrait = Retrait::NomAbsent;
    const fichiers::ChangementRegistre changement =
        fichiers::changerRegistre(fichier, [&](const fichiers::LignesLues &lu) -> std::optional<QStringList> {
            retrait = Retrait::NomAbsent;
            QStringList restants;
            restants.reserve(lu.lignes.size());
            for (const QString &ligne : lu.lignes) {
                if (!partants.contains(ligne))
                    restants.append(ligne);
            }
            if (restants.size() == lu.lignes.size())
                return std::nullopt;
            retrait = restants.isEmpty() ? Retrait::FichierSupprime : Retrait::Retire;
            return restants;
        });
    return changement.defaut == Defaut::Aucun ? retrait : Retrait::Echec;
}

namespace {

IssueSuppression fin(Issue issue, bool classeVidee = false)
{
    IssueSuppression resultat;
    resultat.issue = issue;
    resultat.classeVidee = classeVidee;
    return resultat;
}

IssueSuppression illisible(const QString &fichier, Defaut defaut)
{
    IssueSuppression resultat = fin(Issue::Illisible);
    resultat.fichier = fichier;
    resultat.defaut = defaut;
    return resultat;
}

// The class leaves the class register once its own register is gone. A
// missing "CLASSES.txt" has nothing to lose.
Issue retirerClasse(const QString &classe)
{
    return retirerNoms(fichiers::fichierClasses, {classe}) == Retrait::Echec ? Issue::EchecClasses : Issue::Fait;
}

// A student's results go with the answers kept fact by fact. A student
// without them, a refused name included, has nothing to lose. A name another
// class lists keeps both files: they are that child's results too. Whatever
// holds a file's name but the program does not read (a link, a folder) is
// no file gone: it is removed like one, or the failure names it and says
// what holds the name.
IssueSuppression supprimerResultats(const QString &eleve, const fichiers::AutresClasses &autresClasses,
                                    QList<ResultatsGardes> &gardes)
{
    if (QStringList autres = autresClasses.classesQuiListent(eleve); !autres.isEmpty()) {
        gardes.append({eleve, std::move(autres)});
        return fin(Issue::Fait);
    }
    QStringList effaces;
    for (const auto &fichier : {fichiers::resultatsPermis(eleve), fichiers::faitsPermis(eleve)}) {
        if (!fichier)
            continue;
        const fichiers::Presence presence = fichiers::presence(*fichier);
        if (presence.absent)
            continue;
        if (fichiers::supprimer(*fichier)) {
            effaces.append(*fichier);
            continue;
        }
        // What went before is told with what stayed: a deletion stopped
        // half-way is not one that did nothing.
        IssueSuppression echec = fin(Issue::EchecResultats);
        echec.fichier = *fichier;
        echec.defaut = presence.defaut;
        echec.effaces = effaces;
        return echec;
    }
    return fin(Issue::Fait);
}

} // namespace

IssueSuppression supprimerEleve(const QString &eleve, const QString &classe)
{
    QList<ResultatsGardes> gardes;
    const auto avecGardes = [&gardes](IssueSuppression resultat) {
        resultat.gardes = gardes;
        return resultat;
    };
    if (fichiers::refusNom(classe, SorteNom::Classe)) {
        supprimerResultats(eleve, fichiers::AutresClasses(classe), gardes);
        return avecGardes(fin(Issue::RegistreManquant));
    }
    const QString registre = fichiers::registreEleves(classe);
    const fichiers::LignesLues eleves = fichiers::lireRegistre(registre);
    if (eleves.defaut != Defaut::Aucun)
        return illisible(registre, eleves.defaut);
    // The last student takes the class out of "CLASSES.txt": that file too
    // must be readable before anything goes.
    fichiers::LignesLues classes;
    const bool dernier = !eleves.lignes.isEmpty() && eleves.lignes.count(eleve) == eleves.lignes.size();
    if (dernier) {
        classes = fichiers::lireRegistre(fichiers::fichierClasses);
        if (classes.defaut != Defaut::Aucun)
            return illisible(fichiers::fichierClasses, classes.defaut);
    }

    // Results first: should the register then fail, the student is still
    // listed, merely without results.
    if (const IssueSuppression resultats = supprimerResultats(eleve, fichiers::AutresClasses(classe), gardes);
        resultats.issue != Issue::Fait)
        return resultats;
    if (eleves.absent)
        return avecGardes(fin(Issue::RegistreManquant));
    switch (retirerNoms(registre, {eleve})) {
    case Retrait::Echec:
        return avecGardes(fin(Issue::EchecRegistre));
    case Retrait::Retire:
    case Retrait::NomAbsent:
        return avecGardes(fin(Issue::Fait));
    case Retrait::FichierSupprime:
        break;
    }
    return avecGardes(fin(retirerClasse(classe), true));
}

IssueSuppression supprimerClasse(const QString &classe)
{
    if (fichiers::refusNom(classe, SorteNom::Classe))
        return fin(Issue::RegistreManquant);
    const QString registre = fichiers::registreEleves(classe);
    const fichiers::LignesLues eleves = fichiers::lireRegistre(registre);
    if (eleves.defaut != Defaut::Aucun)
        return illisible(registre, eleves.defaut);
    if (eleves.absent)
        return fin(Issue::RegistreManquant);
    const fichiers::LignesLues classes = fichiers::lireRegistre(fichiers::fichierClasses);
    if (classes.defaut != Defaut::Aucun)
        return illisible(fichiers::fichierClasses, classes.defaut);

    // Every deletion is tried; the register goes only when all succeeded, so
    // a student whose results remain is still listed.
    IssueSuppression premierEchec;
    QList<ResultatsGardes> gardes;
    const fichiers::AutresClasses autresClasses(classe);
    for (const QString &eleve : eleves.lignes) {
        const IssueSuppression resultats = supprimerResultats(eleve, autresClasses, gardes);
        if (premierEchec.issue == Issue::Fait)
            premierEchec = resultats;
    }
    if (premierEchec.issue != Issue::Fait)
        return premierEchec;
    // The register goes, empty or not, unless another PC added a student
    // meanwhile: that student and the class stay.
    const QSet<QString> partis(eleves.lignes.begin(), eleves.lignes.end());
    bool garde = false;
    const fichiers::ChangementRegistre changement =
        fichiers::changerRegistre(registre, [&](const fichiers::LignesLues &lu) -> std::optional<QStringList> {
            QStringList restants;
            for (const QString &ligne : lu.lignes) {
                if (!partis.contains(ligne))
                    restants.append(ligne);
            }
            garde = !restants.isEmpty();
            if (lu.absent)
                return std::nullopt;
            return restants;
        });
    if (changement.defaut != Defaut::Aucun)
        return fin(Issue::EchecRegistre);
    IssueSuppression resultat = fin(garde ? Issue::ClasseGardee : retirerClasse(classe));
    resultat.eleves = eleves.lignes;
    resultat.gardes = std::move(gardes);
    return resultat;
}

bool enleverDefaut(const QString &classe, const QString &eleve)
{
    const fichiers::LignesLues defaut = fichiers::lireRegistre(fichiers::fichierDefaut);
    if (defaut.absent || defaut.lignes.isEmpty() || defaut.lignes.first() != classe)
        return true;
    if (!eleve.isEmpty() && defaut.lignes.value(1) != eleve)
        return true;
    return fichiers::supprimer(fichiers::fichierDefaut);
}

} // namespace tabulo::suppression
