// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveClasse.h"

#include "Archives.h"
#include "FichierFaits.h"
#include "Homonymes.h"
#include "AccesEnseignant.h"

#include <QDir>

namespace tabulo {

namespace archive {

using fichiers::Defaut;
using fichiers::SorteNom;

namespace {

// Wraps text in guillemets with inner spaces: "a.txt" becomes « a.txt ».
QString enCitation(const QString &texte)
{
    return QStringLiteral("« ") + texte + QStringLiteral(" »");
}

// Joins the quoted elements with ", ". An empty list gives an empty string.
QString liste(const QStringList &elements)
{
    QStringList cites;
    for (const QString &element : elements)
        cites.append(enCitation(element));
    return cites.join(QStringLiteral(", "));
}

} // namespace

// Builds the archive folder's path from the class and its years, e.g. "CM2" with "Y-Z" gives
// dossierArchives + "/CM2 Y-Z".
QString nomDossier(const QString &classe, const QString &annees)
{
    return fichiers::dossierArchives + u'/' + classe + u' ' + annees;
}

namespace {

// A school year is counted from August: month 9 of year Y gives Y, and month 3 of year Y gives
// Y-1.
int debutAnneeScolaire(int mois, int annee)
{
    return mois >= 8 ? annee : annee - 1;
}

// Widens the plan's range of start years. On the first call, value_or makes both bounds equal to
// debut.
void compterAnnee(Plan &plan, int debut)
{
    plan.premiereAnnee = std::min(plan.premiereAnnee.value_or(debut), debut);
    plan.derniereAnnee = std::max(plan.derniereAnnee.value_or(debut), debut);
}

// The dates of a results file's records and of a facts file's answers. A
// file that cannot be read here adds no year; it is moved like the others.
void compterAnnees(Plan &plan, const QString &fichier)
{
    // The suffix alone picks the reader. Every other file is read as a results file.
    if (fichier.endsWith(QStringLiteral(".faits.txt"))) {
        for (const ReponseFait &reponse : fichiers::lireFaits(fichier).reponses)
            compterAnnee(plan, debutAnneeScolaire(reponse.date.mois, reponse.date.annee));
        return;
    }
    for (const QString &ligne : fichiers::lireResultats(fichier).lignes) {
        const auto enregistrement = fichiers::lireEnregistrement(ligne);
        // Lines that do not parse, or that have no valid day, add no year.
        if (enregistrement && enregistrement->jour.isValid())
            compterAnnee(plan, debutAnneeScolaire(enregistrement->jour.month(), enregistrement->jour.year()));
    }
}

} // namespace

// With no dated record, the current school year from anneeScolaire(jour) is used. Otherwise the
// range runs up to the end of the last year: start years Y and Y+1 give "Y-(Y+2)".
QString annees(const Plan &plan, const QDate &jour)
{
    if (!plan.premiereAnnee)
        return fichiers::anneeScolaire(jour);
    return QStringLiteral("%1-%2").arg(*plan.premiereAnnee).arg(*plan.derniereAnnee + 1);
}

// True only when the records span more than one school start year.
bool surPlusieursAnnees(const Plan &plan)
{
    return plan.premiereAnnee && *plan.premiereAnnee != *plan.derniereAnnee;
}

// A register that cannot be read returns at once with its file and default. A missing register
// sets registreManquant. Otherwise each student is taken once, and those with neither file are
// skipped. Students also listed by another class go to homonymes, and their files stay out of the
// plan. The other students' present files are added, and their dates widen the year range.
Plan preparer(const QString &classe)
{
    Plan plan;
    const QString registre = fichiers::registreEleves(classe);
    const fichiers::LignesLues eleves = fichiers::lireRegistre(registre);
    if (eleves.defaut != Defaut::Aucun) {
        plan.fichier = registre;
        plan.defaut = eleves.defaut;
        return plan;
    }
    if (eleves.absent) {
        plan.registreManquant = true;
        return plan;
    }

    // Built once for the class and then asked once for each student.
    const fichiers::AutresClasses autresClasses(classe);
    QStringList vus;
    for (const QString &eleve : eleves.lignes) {
        // Repeated names and names that refusNom refuses are skipped, so no file path is ever
        // built from them.
        if (vus.contains(eleve) || fichiers::refusNom(eleve, SorteNom::Eleve))
            continue;
        vus.append(eleve);
        // Whatever holds a file's name goes into the plan, a link or a
        // folder too: archiver() leaves it in its place, and the teacher is
        // told it stayed, rather than never hear of it.
        QStringList presents;
        for (const QString &fichier : {fichiers::fichierResultats(eleve), fichiers::fichierFaits(eleve)}) {
            if (!fichiers::presence(fichier).absent)
                presents.append(fichier);
        }
        if (presents.isEmpty())
            continue;
        const QStringList autres = autresClasses.classesQuiListent(eleve);
        if (!autres.isEmpty()) {
            plan.homonymes.append({eleve, autres});
            continue;
        }
        for (const QString &fichier : presents) {
            plan.fichiers.append(fichier);
            compterAnnees(plan, fichier);
        }
    }
    return plan;
}

// If the folder cannot be made, every planned file goes to restes and dossier stays empty, which
// the caller reads as nothing moved. Otherwise each file lands in exactly one of deplaces or
// restes, so a file that fails to move does not stop the others.
Bilan archiver(const Plan &plan, const QString &classe, const QDate &jour)
{
    Bilan bilan;
    // The name uses the same annees() as the confirmation's nomDossier(). Since the caller passes
    // the same jour to both, the teacher was told this name.
    const QString nom = classe + u' ' + annees(plan, jour);
    bilan.dossier = fichiers::creerDossierArchive(nom);
    if (bilan.dossier.isEmpty()) {
        bilan.restes = plan.fichiers;
        return bilan;
    }
    for (const QString &fichier : plan.fichiers) {
        if (fichiers::archiver(fichier, bilan.dossier) == Defaut::Aucun)
            bilan.deplaces.append(fichier);
        else
            bilan.restes.append(fichier);
    }
    return bilan;
}

namespace {

// For the boxes before and after: whose results stay, and the classes that
// list the same name.
QString phraseHomonymes(const QList<Homonyme> &homonymes)
{
    // An empty list gives an empty phrase, and callers test for that before appending it.
    if (homonymes.isEmpty())
        return {};
    // The sentence is singular or plural by count, followed by one line per name listing its
    // classes.
    QString phrase = homonymes.size() == 1
                       ? QStringLiteral("Les résultats de cet élève restent à leur place, car le même nom est dans "
                                        "la liste d'une autre classe : ces résultats sont peut-être aussi les siens.")
                       : QStringLiteral("Les résultats de ces élèves restent à leur place, car les mêmes noms sont "
                                        "dans la liste d'une autre classe : ces résultats sont peut-être aussi les "
                                        "leurs.");
    for (const Homonyme &homonyme : homonymes)
        phrase += QStringLiteral("\n« %1 » : %2").arg(homonyme.eleve, fichiers::enumererClasses(homonyme.classes));
    return phrase;
}

// Gives "1 fichier"; any other count is plural, including "0 fichiers".
QString nombreDeFichiers(qsizetype n)
{
    return n == 1 ? QStringLiteral("1 fichier") : QString::number(n) + QStringLiteral(" fichiers");
}

} // namespace

} // namespace archive

// The day is read through the supplied function rather than directly from the clock.
ArchiveClasse::ArchiveClasse(FenetreEnseignant &principale, BoitesMessage &boites,
                             std::function<QDate()> aujourdhui)
    : m_principale(principale), m_boites(boites), m_aujourdhui(std::move(aujourdhui))
{
}

// Steps in order: start the class operation (which locks the entries), build the plan, and report
// a read error or a missing register. An empty plan gets a notice. Otherwise the teacher confirms
// before archiving, then gets the report.
void ArchiveClasse::mnuArchiverResultatsClasse()
{
    const auto classeChoisie =
        acces::commencerOperationClasse(m_principale, m_boites, m_principale.widget());
    if (!classeChoisie)
        return;
    const QString classe = *classeChoisie;
    const archive::Plan plan = archive::preparer(classe);
    if (plan.defaut != fichiers::Defaut::Aucun) {
        afficherErreur(m_boites, m_principale.widget(), fichiers::messageDefaut(plan.defaut, plan.fichier));
        return;
    }
    if (plan.registreManquant) {
        afficherErreur(m_boites, m_principale.widget(), QStringLiteral("La liste des élèves de la classe %1 est introuvable : rien n'a été archivé.")
                   .arg(classe));
        return;
    }
    const QString titre = QStringLiteral("Tabulo Tables de multiplication");
    const QString homonymes = archive::phraseHomonymes(plan.homonymes);
    if (plan.fichiers.isEmpty()) {
        QString invite = QStringLiteral("Il n'y a aucun résultat à archiver dans la classe %1.").arg(classe);
        if (!homonymes.isEmpty())
            invite += u'\n' + homonymes;
        m_boites.afficher(m_principale.widget(), StyleMessage::Avis, invite, titre);
        return;
    }

    // The day is read once and used both in the question and in archiver(), so the folder created
    // matches the one announced.
    const QDate jour = m_aujourdhui();
    QString question =
        QStringLiteral("Les résultats des élèves de la classe %1 (%2) vont être rangés dans le dossier %3, où ils "
                       "resteront lisibles. La liste des élèves est gardée : la classe commencera l'année sans "
                       "résultats.")
            .arg(classe, archive::nombreDeFichiers(plan.fichiers.size()),
                 QStringLiteral("« ")
                     + QDir::toNativeSeparators(archive::nomDossier(classe, archive::annees(plan, jour)))
                     + QStringLiteral(" »"));
    if (archive::surPlusieursAnnees(plan))
        question += QStringLiteral("\nCes résultats ont été obtenus sur plusieurs années scolaires, de %1-%2 à "
                                   "%3-%4 : ils sont archivés ensemble.")
                        .arg(*plan.premiereAnnee)
                        .arg(*plan.premiereAnnee + 1)
                        .arg(*plan.derniereAnnee)
                        .arg(*plan.derniereAnnee + 1);
    if (!homonymes.isEmpty())
        question += u'\n' + homonymes;
    question += QStringLiteral("\nVoulez-vous archiver les résultats de cette classe ?");
    if (m_boites.afficher(m_principale.widget(), StyleMessage::Confirmation, question,
                          QStringLiteral("Confirmation"))
        != ReponseMessage::OK)
        return;

    const archive::Bilan bilan = archive::archiver(plan, classe, jour);
    // The chosen student's results may have gone with the others: their
    // entry waits, as after the student dialog, for results to read.
    if (!fichiers::resultatsALire(m_principale.eleveAffiche()))
        m_principale.setEleveAvecResultats(false);

    // An empty dossier means the folder could not be made. The message rebuilds the folder's name
    // and names the working directory.
    if (bilan.dossier.isEmpty()) {
        afficherErreur(m_boites, m_principale.widget(), QStringLiteral("Le dossier %1 n'a pas pu être créé dans le dossier « %2 » : rien n'a été déplacé.")
                   .arg(QStringLiteral("« ")
                            + QDir::toNativeSeparators(archive::nomDossier(classe, archive::annees(plan, jour)))
                            + QStringLiteral(" »"),
                        QDir::toNativeSeparators(QDir::currentPath())));
        return;
    }
    const QString dossier = QStringLiteral("« ") + QDir::toNativeSeparators(bilan.dossier) + QStringLiteral(" »");
    // The count is singular or plural, e.g. 3 moved files give "3 fichiers ont été déplacés".
    QString bilanTexte =
        bilan.deplaces.size() == 1
            ? QStringLiteral("1 fichier a été déplacé dans le dossier %1.").arg(dossier)
            : QStringLiteral("%1 fichiers ont été déplacés dans le dossier %2.").arg(bilan.deplaces.size()).arg(dossier);
    if (!homonymes.isEmpty())
        bilanTexte += u'\n' + homonymes;
    // When some files stayed behind, the report becomes an error listing them. Only a complete
    // move ends in the plain notice.
    if (!bilan.restes.isEmpty()) {
        afficherErreur(m_boites, m_principale.widget(), bilanTexte
               + QStringLiteral("\nCes fichiers n'ont pas pu être déplacés et restent à leur place : %1. "
                                "Rien n'est perdu ; vous pourrez archiver de nouveau.")
                     .arg(archive::liste(bilan.restes)));
        return;
    }
    m_boites.afficher(m_principale.widget(), StyleMessage::Avis, bilanTexte, titre);
}

} // namespace tabulo
