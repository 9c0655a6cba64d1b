#include "Suppression.h"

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
        return fichiers::supprimer(fichier) ? Retrait::FichierSupprimé : Retrait::Échec;
    return fichiers::réécrire(fichier, restants) ? Retrait::Retiré : Retrait::Échec;
}

namespace {

// The class leaves the class register once its own register is gone. A
// missing "CLASSES.txt" has nothing to lose.
Issue retirerClasse(const QString &classe)
{
    return retirerNom(fichiers::fichierClasses, classe) == Retrait::Échec ? Issue::ÉchecClasses : Issue::Fait;
}

// A refused name never becomes a path to delete; a missing file is skipped.
bool supprimerRésultats(const QString &élève)
{
    if (fichiers::refusNom(élève, SorteNom::Élève))
        return true;
    const QString fichier = fichiers::fichierRésultats(élève);
    return !fichiers::existe(fichier) || fichiers::supprimer(fichier);
}

} // namespace

IssueÉlève supprimerÉlève(const QString &élève, const QString &classe)
{
    // Results first: should the register then fail, the student is still
    // listed, merely without results.
    if (!supprimerRésultats(élève))
        return {Issue::ÉchecRésultats, false};
    if (fichiers::refusNom(classe, SorteNom::Classe))
        return {Issue::RegistreManquant, false};
    switch (retirerNom(fichiers::registreÉlèves(classe), élève)) {
    case Retrait::FichierManquant:
        return {Issue::RegistreManquant, false};
    case Retrait::Échec:
        return {Issue::ÉchecRegistre, false};
    case Retrait::Retiré:
    case Retrait::NomAbsent:
        return {Issue::Fait, false};
    case Retrait::FichierSupprimé:
        break;
    }
    return {retirerClasse(classe), true};
}

Issue supprimerClasse(const QString &classe)
{
    if (fichiers::refusNom(classe, SorteNom::Classe))
        return Issue::RegistreManquant;
    const QString registre = fichiers::registreÉlèves(classe);
    if (!fichiers::existe(registre))
        return Issue::RegistreManquant;
    // Every deletion is tried; the register goes only when all succeeded, so
    // a student whose results remain is still listed.
    bool toutEffacé = true;
    for (const QString &élève : fichiers::lireLignes(registre))
        toutEffacé = supprimerRésultats(élève) && toutEffacé;
    if (!toutEffacé)
        return Issue::ÉchecRésultats;
    if (!fichiers::supprimer(registre))
        return Issue::ÉchecRegistre;
    return retirerClasse(classe);
}

} // namespace tabulo::suppression
