#include "ExportClasse.h"

#include "FichiersDonnees.h"
#include "Verrous.h"

#include <QDir>

namespace tabulo {

namespace export_classe {

namespace {

const QString finDeLigne = QStringLiteral("\r\n");

} // namespace

QString nomFichier(const QString &classe)
{
    return QStringLiteral("Résultats ") + classe + QStringLiteral(".csv");
}

QString champ(const QString &texte)
{
    QString valeur = texte;
    if (!valeur.isEmpty() && QStringLiteral("=+-@").contains(valeur.front()))
        valeur.prepend(QLatin1Char('\''));
    if (!valeur.contains(u';') && !valeur.contains(u'"') && !valeur.contains(u'\r') && !valeur.contains(u'\n'))
        return valeur;
    valeur.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + valeur + QLatin1Char('"');
}

Contenu contenu(const QStringList &eleves)
{
    QString texte = entete + finDeLigne;
    for (const QString &eleve : eleves) {
        if (fichiers::refusNom(eleve, fichiers::SorteNom::Eleve))
            continue;
        const QString fichier = fichiers::fichierResultats(eleve);
        const fichiers::LignesLues resultats = fichiers::lireResultats(fichier);
        if (resultats.defaut != fichiers::Defaut::Aucun)
            return {{}, fichier, resultats.defaut};
        const QString nom = champ(eleve);
        for (const QString &ligne : resultats.lignes) {
            const auto partie = fichiers::lireEnregistrement(ligne);
            if (!partie)
                continue;
            // Numbers as plain integers, so that the spreadsheet sorts and
            // sums them; the date as the record wrote it.
            texte += nom + QLatin1Char(';') + QString::number(partie->table) + QLatin1Char(';')
                   + QString::number(partie->justes) + QLatin1Char(';') + QString::number(partie->bilan)
                   + QLatin1Char(';') + QString::number(partie->secondes) + QLatin1Char(';') + partie->date
                   + finDeLigne;
        }
    }
    return {QByteArrayLiteral("\xEF\xBB\xBF") + texte.toUtf8(), {}, fichiers::Defaut::Aucun};
}

} // namespace export_classe

ExportClasse::ExportClasse(FenetrePrincipale &principale, BoitesMessage &boites)
    : m_principale(principale), m_boites(boites)
{
}

void ExportClasse::erreur(const QString &invite)
{
    m_boites.afficher(m_principale.widget(), StyleMessage::Erreur, invite, QStringLiteral("Erreur"));
}

void ExportClasse::mnuExporterResultatsClasse()
{
    // Locks as the printed reports do, itself included (it follows ST).
    verrous::desactiver(m_principale, verrous::resultatsTable);
    m_principale.setEntreeActive(EntreeEnseignant::ExporterResultatsClasse, false);

    const QString classe = m_principale.classe();
    if (classe.isEmpty()) {
        erreur(QStringLiteral("Vous n'avez pas choisi la classe !"));
        return;
    }
    // A class loaded from a hand-edited default-student file may hold a
    // slash: no path is built from a name the file layer refuses.
    if (auto refus = fichiers::refusNom(classe, fichiers::SorteNom::Classe)) {
        erreur(*refus);
        return;
    }
    const QString fichier = export_classe::nomFichier(classe);
    if (auto refus = fichiers::refusNomFichier(fichier)) {
        erreur(*refus);
        return;
    }

    const QString registre = fichiers::registreEleves(classe);
    const fichiers::LignesLues eleves = fichiers::lireRegistre(registre);
    if (eleves.defaut != fichiers::Defaut::Aucun) {
        erreur(fichiers::messageDefaut(eleves.defaut, registre));
        return;
    }
    const export_classe::Contenu csv = export_classe::contenu(eleves.lignes);
    if (csv.defaut != fichiers::Defaut::Aucun) {
        erreur(fichiers::messageDefaut(csv.defaut, csv.fichier));
        return;
    }

    // Written beside the old file and put in its place only when whole: a
    // spreadsheet that still holds the old file open keeps it intact.
    const fichiers::Defaut ecriture = fichiers::remplacerOctets(fichier, csv.octets);
    if (ecriture == fichiers::Defaut::PasUnFichier) {
        erreur(fichiers::messageDefaut(ecriture, fichier));
        return;
    }
    if (ecriture != fichiers::Defaut::Aucun) {
        erreur(QStringLiteral("Le fichier « %1 » n'a pas pu être écrit dans le dossier « %2 ».")
                   .arg(fichier, QDir::toNativeSeparators(QDir::currentPath())));
        return;
    }
    m_boites.afficher(m_principale.widget(), StyleMessage::Avis,
                      QStringLiteral("Les résultats de la classe sont enregistrés dans le fichier « %1 », dans le "
                                     "dossier « %2 ».")
                          .arg(fichier, QDir::toNativeSeparators(QDir::currentPath())),
                      QStringLiteral("Tabulo Tables de multiplication"));
}

} // namespace tabulo
