// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableauDeBord.h"

#include "ExportClasse.h"
#include "Impression.h"


#include <algorithm>

namespace tabulo {

namespace tableau_de_bord {

// Only the last score picks the band; the best plays no part. The game count is tested first, so
// an empty Case, whose last score is 0, never falls into AReprendre. Example: a last score of
// exactly seuilAReprendre (50) gives EnCours, and 49 gives AReprendre.
Bande bande(const Case &c)
{
    if (c.parties == 0)
        return Bande::Jamais;
    if (c.dernier >= seuilBravo)
        return Bande::Bravo;
    if (c.dernier >= seuilAReprendre)
        return Bande::EnCours;
    return Bande::AReprendre;
}

LigneEleve ligneEleve(const QString &nom, const QStringList &lignesFichier)
{
    // The records are taken in file order. A line that lireEnregistrement does not parse is
    // skipped and not counted, so a damaged line costs only itself.
    LigneEleve ligne;
    ligne.nom = nom;
    for (const QString &texte : lignesFichier) {
        const auto partie = fichiers::lireEnregistrement(texte);
        if (!partie)
            continue;
        // The array is indexed by the table number itself, so the report reads entries 2 to 9.
        Case &c = ligne.tables[std::size_t(partie->table)];
        // The first game takes its score as it stands, because the starting 0 would otherwise beat
        // a negative score. Example: scores -5 then 30 on one table give meilleur 30, dernier 30,
        // parties 2; -5 alone gives meilleur -5.
        c.meilleur = c.parties == 0 ? partie->bilan : std::max(c.meilleur, partie->bilan);
        c.dernier = partie->bilan;
        ++c.parties;
        // The last game is the last one appended: a clock set wrong on the
        // classroom PC does not reorder what the child played.
        ligne.dernierJour = partie->jour;
        ligne.derniereDate = partie->date;
    }
    return ligne;
}

Classe lire(const QString &classe)
{
    Classe resultat;
    const fichiers::LignesLues eleves = fichiers::lireRegistre(fichiers::registreEleves(classe));
    // An unreadable register returns no rows with its defaut, so the caller can tell it from an
    // empty class.
    if (eleves.defaut != fichiers::Defaut::Aucun) {
        resultat.defaut = eleves.defaut;
        return resultat;
    }
    resultat.eleves.reserve(eleves.lignes.size());
    for (const QString &nom : eleves.lignes) {
        // The name is checked before a file name is built from it. A refused name or an unreadable
        // results file still gives its row, with empty tables, and the other students are read as
        // usual.
        if (fichiers::refusNom(nom, fichiers::SorteNom::Eleve)) {
            resultat.eleves.append(LigneEleve{nom, EtatEleve::NomRefuse, {}, {}, {}});
            continue;
        }
        const fichiers::LignesLues resultats = fichiers::lireResultats(fichiers::fichierResultats(nom));
        if (resultats.defaut != fichiers::Defaut::Aucun)
            resultat.eleves.append(LigneEleve{nom, EtatEleve::Illisible, {}, {}, {}});
        else
            resultat.eleves.append(ligneEleve(nom, resultats.lignes));
    }
    return resultat;
}

QString remarque(EtatEleve etat)
{
    switch (etat) {
    case EtatEleve::Lu: return {};
    case EtatEleve::NomRefuse: return QStringLiteral("Nom refusé");
    case EtatEleve::Illisible: return QStringLiteral("Résultats illisibles");
    }
    // Reached only by a value outside the enum, since every case above returns.
    return {};
}

namespace {

// The widths of the report's columns, from the widest value of the class.
struct Largeurs
{
    // The starting widths are those of the headings ("Élève" 5, "max" and "der" 3, "nb" 2), so no
    // column is narrower than its heading.
    qsizetype nom = 5;
    qsizetype meilleur = 3;
    qsizetype dernier = 3;
    qsizetype parties = 2;

    // One table column is the best score, a space, the last score, the mark, a space and the
    // count. With the starting widths that is 3+1+3+2+2 = 11.
    qsizetype table() const { return meilleur + 1 + dernier + 2 + parties; }
};

constexpr qsizetype nomLargeurMaximale = 24;
// The report's first lines, its column headings.
constexpr qsizetype lignesEntete = 2;
constexpr qsizetype largeurDate = 10;
const QString separation = QStringLiteral("  ");

QChar marque(Bande b)
{
    switch (b) {
    case Bande::Bravo: return u'+';
    case Bande::AReprendre: return u'!';
    case Bande::EnCours:
    case Bande::Jamais: break;
    }
    // EnCours and Jamais get a blank, so every row keeps the same width.
    return u' ';
}

QString centre(const QString &texte, qsizetype largeur)
{
    // When the extra width is odd, the surplus space goes after the text. A text wider than
    // largeur gets no padding and is not cut.
    const qsizetype avant = std::max<qsizetype>(0, (largeur - texte.size()) / 2);
    return (QString(avant, u' ') + texte).leftJustified(largeur);
}

} // namespace

QStringList lignesRapport(const Classe &classe)
{
    Largeurs l;
    for (const LigneEleve &eleve : classe.eleves) {
        // A name counts for at most nomLargeurMaximale characters. Tables never played do not
        // widen any column, so a class that never played keeps the heading widths.
        l.nom = std::max(l.nom, std::min(eleve.nom.size(), nomLargeurMaximale));
        for (int t = 2; t <= 9; ++t) {
            const Case &c = eleve.tables[std::size_t(t)];
            if (c.parties == 0)
                continue;
            l.meilleur = std::max(l.meilleur, QString::number(c.meilleur).size());
            l.dernier = std::max(l.dernier, QString::number(c.dernier).size());
            l.parties = std::max(l.parties, QString::number(c.parties).size());
        }
    }

    QStringList lignes;
    QString titres = QStringLiteral("Élève").leftJustified(l.nom);
    QString sousTitres = QString(l.nom, u' ');
    for (int t = 2; t <= 9; ++t) {
        titres += separation + centre(QStringLiteral("Table %1").arg(t), l.table());
        sousTitres += separation + QStringLiteral("max").rightJustified(l.meilleur) + u' '
                    + QStringLiteral("der").rightJustified(l.dernier) + QStringLiteral("  ")
                    + QStringLiteral("nb").rightJustified(l.parties);
    }
    // These are the two heading lines that lignesEntete counts for imprimer.
    lignes << titres + separation + QStringLiteral("Dernière") << sousTitres + separation + QStringLiteral("partie");

    for (const LigneEleve &eleve : classe.eleves) {
        // One line a pupil whatever the name: a long one is cut, the rest of
        // the line keeps its columns.
        QString nom = eleve.nom;
        if (nom.size() > l.nom)
            nom = nom.left(l.nom - 1) + u'…';
        QString ligne = nom.leftJustified(l.nom);
        if (eleve.etat != EtatEleve::Lu) {
            lignes << ligne + separation + remarque(eleve.etat);
            continue;
        }
        for (int t = 2; t <= 9; ++t) {
            const Case &c = eleve.tables[std::size_t(t)];
            ligne += separation;
            if (c.parties == 0) {
                // A table never played takes exactly the width of a played one, with a dash under
                // "der".
                ligne += QString(l.meilleur + 1, u' ') + QStringLiteral("-").rightJustified(l.dernier)
                       + QString(2 + l.parties, u' ');
                continue;
            }
            ligne += QString::number(c.meilleur).rightJustified(l.meilleur) + u' '
                   + QString::number(c.dernier).rightJustified(l.dernier) + marque(bande(c)) + u' '
                   + QString::number(c.parties).rightJustified(l.parties);
        }
        QString complete = ligne + separation + eleve.derniereDate;
        // The trailing blanks come from an empty date or a blank mark in the last table.
        while (complete.endsWith(u' '))
            complete.chop(1);
        lignes << complete;
    }
    // The legend at the foot: a class of 40 fits on the first page with
    // its headings.
    lignes << QString()
           << QStringLiteral("Dans chaque table : max = meilleur bilan, der = dernier bilan, nb = nombre de parties.")
           << QStringLiteral("+ : dernier bilan de %1 ou plus (« Bravo ! ») ; ! : dernier bilan sous %2 ; "
                             "- : table jamais jouée.")
                  .arg(seuilBravo)
                  .arg(seuilAReprendre);
    return lignes;
}

void imprimer(Imprimante &imprimante, const QString &nomClasse, const Classe &classe)
{
    const QString nom = QStringLiteral("Tableau de bord ") + nomClasse;
    // If the name with ".pdf" is refused as a file name, for example because of characters in the
    // class name, a fixed document name is used instead.
    imprimante.setNomDocument(fichiers::refusNomFichier(nom + QStringLiteral(".pdf")) ? QStringLiteral("Tableau de bord")
                                                                                     : nom);
    imprimante.setPaysage(true);
    imprimante.setNomPolice(QStringLiteral("Times New Roman"));
    imprimante.setTaillePolice(20);
    imprimante.setSouligne(false);
    imprimante.setItalique(false);
    imprimante.setGras(true);
    imprimante.imprimerLigne(QStringLiteral("Tabulo - Tables de multiplication"));
    imprimante.setTaillePolice(14);
    // The class and the column headings head every page.
    imprimante.setRole(Imprimante::Role::Entete);
    imprimante.imprimerLigne(QStringLiteral("Tableau de bord de la classe : ") + nomClasse);
    imprimante.setGras(false);
    // Eight points of Courier New: eight tables, a name of 24 characters and
    // a date across the landscape page, within its margins.
    imprimante.setNomPolice(QStringLiteral("Courier New"));
    imprimante.setTaillePolice(8);
    const QStringList lignes = lignesRapport(classe);
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        // The first lignesEntete report lines go out in the Entete role with the class line, so
        // the column headings repeat with it; the rows and the legend switch to Texte.
        if (i == lignesEntete)
            imprimante.setRole(Imprimante::Role::Texte);
        imprimante.imprimerLigne(lignes.at(i));
    }
    // This leaves the printer in the Texte role whatever the report held.
    imprimante.setRole(Imprimante::Role::Texte);
}

QByteArray csv(const Classe &classe)
{
    const QString finDeLigne = QStringLiteral("\r\n");
    QString texte = QStringLiteral("Élève");
    for (int t = 2; t <= 9; ++t)
        texte += QStringLiteral(";Table %1 meilleur;Table %1 dernier;Table %1 parties").arg(t);
    texte += QStringLiteral(";Dernière partie;Remarque") + finDeLigne;
    for (const LigneEleve &eleve : classe.eleves) {
        texte += export_classe::champ(eleve.nom);
        for (int t = 2; t <= 9; ++t) {
            const Case &c = eleve.tables[std::size_t(t)];
            // Rows for a refused or unreadable student have empty Cases (parties 0), so their
            // table fields are empty and the last field carries the remark. Only the name passes
            // through export_classe::champ.
            if (c.parties == 0)
                texte += QStringLiteral(";;;");
            else
                texte += QStringLiteral(";%1;%2;%3").arg(c.meilleur).arg(c.dernier).arg(c.parties);
        }
        texte += QLatin1Char(';') + eleve.derniereDate + QLatin1Char(';') + remarque(eleve.etat) + finDeLigne;
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + texte.toUtf8();
}

} // namespace tableau_de_bord

} // namespace tabulo
