#include "Suppression.h"

#include "FichierFaits.h"
#include "FichiersDonnees.h"

#include <QStringList>

namespace tabulo::suppression {

using fichiers::SorteNom;

Retrait retirerNom(const QString &fichier, const QString &nom)
{
    if (!fichiers::existe(fichier))
        return Retrait::FichierManquant;
    const QStringList noms = fichiers::lireLignes(fichier);
    QStringList restants;
    restants.reserve(noms.size());
    for (const QString &ligne : noms) {
        if (ligne != nom)
            restants.append(ligne);
    }
    // Not rewriting an unchanged file also keeps an unreadable one whole.
    if (restants.size() == noms.size())
        return Retrait::NomAbsent;
    if (restants.isEmpty())
        return fichiers::supprimer(fichier) ? Retrait::FichierSupprime : Retrait::Echec;
    return fichiers::reecrire(fichier, restants) ? Retrait::Retire : Retrait::Echec;
}

namespace {

// The class leaves the class register once its own register is gone. A
// missing "CLASSES.txt" has nothing to lose.
Issue retirerClasse(const QString &classe)
{
    return retirerNom(fichiers::fichierClasses, classe) == Retrait::Echec ? Issue::EchecClasses : Issue::Fait;
}

// A student's results go with the answers kept fact by fact. A student
// without them, a refused name included, has nothing to lose.
bool supprimerResultats(const QString &eleve)
{
    for (const auto &fichier : {fichiers::resultatsExistants(eleve), fichiers::faitsExistants(eleve)}) {
        if (fichier && !fichiers::supprimer(*fichier))
            return false;
    }
    return true;
}

} // namespace

IssueEleve supprimerEleve(const QString &eleve, const QString &classe)
{
    // Results first: should the register then fail, the student is still
    // listed, merely without results.
    if (!supprimerResultats(eleve))
        return {Issue::EchecResultats, false};
    if (fichiers::refusNom(classe, SorteNom::Classe))
        return {Issue::RegistreManquant, false};
    switch (retirerNom(fichiers::registreEleves(classe), eleve)) {
    case Retrait::FichierManquant:
        return {Issue::RegistreManquant, false};
    case Retrait::Echec:
        return {Issue::EchecRegistre, false};
    case Retrait::Retire:
    case Retrait::NomAbsent:
        return {Issue::Fait, false};
    case Retrait::FichierSupprime:
        break;
    }
    return {retirerClasse(classe), true};
}

Issue supprimerClasse(const QString &classe)
{
    if (fichiers::refusNom(classe, SorteNom::Classe))
        return Issue::RegistreManquant;
    const QString registre = fichiers::registreEleves(classe);
    if (!fichiers::existe(registre))
        return Issue::RegistreManquant;
    // Every deletion is tried; the register goes only when all succeeded, so
    // a student whose results remain is still listed.
    bool toutEfface = true;
    for (const QString &eleve : fichiers::lireLignes(registre))
        toutEfface = supprimerResultats(eleve) && toutEfface;
    if (!toutEfface)
        return Issue::EchecResultats;
    if (!fichiers::supprimer(registre))
        return Issue::EchecRegistre;
    return retirerClasse(classe);
}

} // namespace tabulo::suppression
