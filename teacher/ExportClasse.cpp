// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportClasse.h"

#include "FichiersDonnees.h"
#include "AccesEnseignant.h"

#include <QDir>

namespace tabulo {

namespace export_classe {

namespace {

// Written after the header row and after every data row, the last one included, so the file ends
// on a line end.
const QString finDeLigne = QStringLiteral("\r\n");

} // namespace

QString base(const QString &classe)
{
    // mnuExporterResultatsClasse uses this both for the first name it checks and for the free-name
    // search, so the two cannot disagree.
    return QStringLiteral("Résultats ") + classe;
}

QString nomFichier(const QString &classe)
{
    return base(classe) + QLatin1Char('.') + extension;
}

QString champ(const QString &texte)
{
    QString valeur = texte;
    // The apostrophe goes in before the quoting test, so "=a;b" becomes "'=a;b" and then
    // "\"'=a;b\"", and "-3" becomes "'-3" with no quotes.
    if (!valeur.isEmpty() && QStringLiteral("=+-@").contains(valeur.front()))
        valeur.prepend(QLatin1Char('\''));
    if (!valeur.contains(u';') && !valeur.contains(u'"') && !valeur.contains(u'\r') && !valeur.contains(u'\n'))
        return valeur;
    // Inner quotes are doubled: O"Neil becomes "O""Neil" once wrapped.
    valeur.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + valeur + QLatin1Char('"');
}

Contenu contenu(const QStringList &eleves)
{
    QString texte = entete + finDeLigne;
    for (const QString &eleve : eleves) {
        // A blank register line gives no row at all, not even an empty one.
        if (eleve.isEmpty())
            continue;
        // Escaped once and reused for every row of this student.
        const QString nom = champ(eleve);
        // A name that cannot name a results file has none to read.
        fichiers::LignesLues resultats;
        // When the name is refused, resultats keeps no lines, so the loop below adds nothing and
        // the student gets the empty row.
        if (!fichiers::refusNom(eleve, fichiers::SorteNom::Eleve)) {
            const QString fichier = fichiers::fichierResultats(eleve);
            resultats = fichiers::lireResultats(fichier);
            // The first unreadable results file stops the whole export; the text built so far is
            // dropped and that file's path goes back for the message.
            if (resultats.defaut != fichiers::Defaut::Aucun)
                return {{}, fichier, resultats.defaut};
        }
        bool aJoue = false;
        for (const QString &ligne : resultats.lignes) {
            const auto partie = fichiers::lireEnregistrement(ligne);
            // A line that does not read as a record is skipped; if every line is skipped, aJoue
            // stays false and the empty row is written.
            if (!partie)
                continue;
            aJoue = true;
            // Numbers as plain integers, so that the spreadsheet sorts and
            // sums them; the date as the record wrote it.
            texte += nom + QLatin1Char(';') + QString::number(partie->table) + QLatin1Char(';')
                   + QString::number(partie->justes) + QLatin1Char(';') + QString::number(partie->bilan)
                   + QLatin1Char(';') + QString::number(partie->secondes) + QLatin1Char(';') + partie->date
                   + finDeLigne;
        }
        // A child who has not played yet is on the list all the same, so
        // that the teacher sees the whole class.
        if (!aJoue)
            texte += nom + QStringLiteral(";;;;;") + finDeLigne;
    }
    // The byte-order mark is put as raw bytes in front of the UTF-8 text, not inside the QString.
    return {QByteArrayLiteral("\xEF\xBB\xBF") + texte.toUtf8(), {}, fichiers::Defaut::Aucun};
}

} // namespace export_classe

ExportClasse::ExportClasse(FenetreEnseignant &principale, BoitesMessage &boites)
    : m_principale(principale), m_boites(boites)
{
}

void ExportClasse::mnuExporterResultatsClasse()
{
    const auto classeChoisie =
        acces::commencerOperationClasse(m_principale, m_boites, m_principale.widget());
    // An empty choice ends the command without any message.
    if (!classeChoisie)
        return;
    const QString classe = *classeChoisie;
    const QString fichier = export_classe::nomFichier(classe);
    // The first name is checked before any file is read, so a class name that cannot name a file
    // stops here.
    if (auto refus = fichiers::refusNomFichier(fichier)) {
        afficherErreur(m_boites, m_principale.widget(), *refus);
        return;
    }

    const QString registre = fichiers::registreEleves(classe);
    const fichiers::LignesLues eleves = fichiers::lireRegistre(registre);
    if (eleves.defaut != fichiers::Defaut::Aucun) {
        afficherErreur(m_boites, m_principale.widget(), fichiers::messageDefaut(eleves.defaut, registre));
        return;
    }
    const export_classe::Contenu csv = export_classe::contenu(eleves.lignes);
    if (csv.defaut != fichiers::Defaut::Aucun) {
        afficherErreur(m_boites, m_principale.widget(), fichiers::messageDefaut(csv.defaut, csv.fichier));
        return;
    }

    // An earlier export may have been annotated in a spreadsheet: it is never
    // replaced, the new one takes the next free name, "Résultats CM1 (2).csv".
    const fichiers::Creation ecriture =
        fichiers::creerSousNomLibre(export_classe::base(classe), export_classe::extension, csv.octets);
    // A refused name is reported under the name actually tried; any other failure falls to the
    // general message below, which names the first file name and the working directory.
    if (ecriture.defaut == fichiers::Defaut::NomRefuse) {
        afficherErreur(m_boites, m_principale.widget(), fichiers::messageDefaut(ecriture.defaut, ecriture.nom));
        return;
    }
    if (ecriture.defaut != fichiers::Defaut::Aucun) {
        afficherErreur(m_boites, m_principale.widget(), QStringLiteral("Le fichier « %1 » n'a pas pu être écrit dans le dossier « %2 ».")
                   .arg(fichier, QDir::toNativeSeparators(QDir::currentPath())));
        return;
    }
    // ecriture.nom is the name actually written, which may be a numbered one.
    m_boites.afficher(m_principale.widget(), StyleMessage::Avis,
                      QStringLiteral("Les résultats de la classe sont enregistrés dans le fichier « %1 », dans le "
                                     "dossier « %2 ».")
                          .arg(ecriture.nom, QDir::toNativeSeparators(QDir::currentPath())),
                      QStringLiteral("Tabulo Tables de multiplication"));
}

} // namespace tabulo
