// SPDX-License-Identifier: GPL-3.0-or-later
// Guards the class overview through the real main window: its entry follows
// ST and locks like the export; every student of the register has a row (one
// who never played, a name the file system refuses, a results file that
// cannot be read); the cells, colours and dates; sorting; a row opens that
// student's progress; the printed report and the CSV file that never
// replaces another.

#include "BancTabulo4.h"
#include "EssaisEnseignant.h"
#include "frmProgression.h"
#include "frmTableauDeBord.h"

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QTableWidget>

using namespace tabulo;
using namespace tabulo::essais;
using namespace tabulo::tableau_de_bord;
using enum EntreeEnseignant;

class TestTableauDeBord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void bandes_data();
    void bandes();
    void entreeEtAcces();
    void registreIllisible();
    void casesDeLaClasse();
    void tri();
    void rangeeOuvreProgression();
    void rapportImprime();
    void rapportAligne();
    void exportNeRemplaceRien();

private:
    std::unique_ptr<DossierDeTravail> m_dossier;
};

namespace {

QString record(int table, int bilan, const char *date)
{
    return QStringLiteral(" %1    20  %2     80   %3").arg(table).arg(bilan, 4).arg(QString::fromLatin1(date));
}

// Zoé never played; "CLASSES" would name the class register; Nina's results
// file is a folder; adam's name starts with a small letter.
void ecrireClasse()
{
    QVERIFY(ecrireOctets(QStringLiteral("ELEVESCM1.txt"), lignesCRLF({QStringLiteral("Zoé"), QStringLiteral("adam"),
                                                                        QStringLiteral("Lea"), QStringLiteral("CLASSES"),
                                                                        QStringLiteral("Nina")})));
    QVERIFY(ecrireOctets(QStringLiteral("Lea.txt"), lignesCRLF({record(7, 95, "02/03/2008"), QString(),
                                                                  record(3, 40, "04/03/2008"), QString(),
                                                                  record(7, 80, "05/03/2008"), QString()})));
    QVERIFY(ecrireOctets(QStringLiteral("adam.txt"), lignesCRLF({record(7, 100, "01/01/2008"), QString()})));
    QVERIFY(QDir().mkdir(QStringLiteral("Nina.txt")));
    QVERIFY(ecrireEleveDefaut(QStringLiteral("CM1"), QStringLiteral("Zoé")));
}

struct Banc : BancTabulo4
{
    Banc() : BancTabulo4(options()) {}

    static OptionsBanc options()
    {
        OptionsBanc o;
        o.imprimante = std::make_unique<ImprimanteDouble>();
        return o;
    }

    void motDePasse(const QString &tape)
    {
        entree(QStringLiteral("mnuMotDePasse"))->trigger();
        QVERIFY(validerMotDePasse(tape));
    }

    QTableWidget *ouvrir()
    {
        motDePasse(QStringLiteral("TK58WHMD"));
        entree(QStringLiteral("mnuTableauDeBord"))->trigger();
        QWidget *w = fenetreVisible(QStringLiteral("frmTableauDeBord"));
        return w ? w->findChild<QTableWidget *>(QStringLiteral("grdClasse")) : nullptr;
    }

    QString etats() const
    {
        QString s;
        for (EntreeEnseignant e : entreesEnseignant)
            s += fenetre->entreeActive(e) ? u'1' : u'0';
        return s;
    }
};

QStringList colonne(const QTableWidget *grille, int c)
{
    QStringList textes;
    for (int r = 0; r < grille->rowCount(); ++r)
        textes << grille->item(r, c)->text();
    return textes;
}

int rangeeDe(const QTableWidget *grille, const QString &nom)
{
    return int(colonne(grille, 0).indexOf(nom));
}

} // namespace

void TestTableauDeBord::initTestCase()
{
    isolerReglages();
}

void TestTableauDeBord::init()
{
    m_dossier = std::make_unique<DossierDeTravail>();
}

void TestTableauDeBord::cleanup()
{
    m_dossier.reset();
}

void TestTableauDeBord::bandes_data()
{
    QTest::addColumn<int>("parties");
    QTest::addColumn<int>("dernier");
    QTest::addColumn<Bande>("attendue");
    QTest::newRow("never played") << 0 << 0 << Bande::Jamais;
    QTest::newRow("the Bravo threshold") << 3 << 90 << Bande::Bravo;
    QTest::newRow("just under it") << 3 << 89 << Bande::EnCours;
    QTest::newRow("the lower threshold") << 1 << 50 << Bande::EnCours;
    QTest::newRow("just under it, to go over again") << 1 << 49 << Bande::AReprendre;
    QTest::newRow("a negative score") << 1 << -5 << Bande::AReprendre;
}

void TestTableauDeBord::bandes()
{
    QFETCH(int, parties);
    QFETCH(int, dernier);
    QFETCH(Bande, attendue);
    // The best score does not colour the cell: the last one does.
    QCOMPARE(bande(Case{parties, 100, dernier}), attendue);
}

void TestTableauDeBord::entreeEtAcces()
{
    ecrireClasse();
    Banc b;
    Tabulo4 &f = *b.fenetre;
    QAction *entree = b.entree(QStringLiteral("mnuTableauDeBord"));
    QCOMPARE(entree->text(), QStringLiteral("Tableau de &bord de la classe"));
    QVERIFY(!entree->isEnabled());

    // Unlocked with ST by the password; a wrong one leaves it locked.
    b.motDePasse(QStringLiteral("faux"));
    QVERIFY(!entree->isEnabled());
    b.motDePasse(QStringLiteral("TK58WHMD"));
    QVERIFY(entree->isEnabled());
    QVERIFY(f.entreeActive(TableauDeBordClasse));

    // Opening it locks like the export: all but L, itself included.
    const QChar l = b.etats().at(0);
    entree->trigger();
    QVERIFY(fenetreVisible(QStringLiteral("frmTableauDeBord")));
    QCOMPARE(b.etats(), l + QStringLiteral("0000000"));
    QVERIFY(!entree->isEnabled());
    QVERIFY(!f.isEnabled());
    QTest::keyClick(fenetreVisible(QStringLiteral("frmTableauDeBord")), Qt::Key_Escape);
    QVERIFY(!fenetreVisible(QStringLiteral("frmTableauDeBord")));
    QVERIFY(f.isEnabled());
    QVERIFY(!entree->isEnabled());

    // Another operation used up the unlock: the overview waits for the password.
    b.motDePasse(QStringLiteral("TK58WHMD"));
    b.boites.reponses = {ReponseMessage::Annuler};
    b.entree(QStringLiteral("mnuSuppResultatsEleves"))->trigger();
    QVERIFY(!entree->isEnabled());
}

void TestTableauDeBord::registreIllisible()
{
    // A register that is there but cannot be read is no empty class: an
    // Erreur box names it, no overview opens, the main window stays usable.
    ecrireClasse();
    QVERIFY(QFile::remove(QStringLiteral("ELEVESCM1.txt")));
    QVERIFY(QDir().mkdir(QStringLiteral("ELEVESCM1.txt")));
    Banc b;
    QVERIFY(!b.ouvrir());
    QCOMPARE(b.boites.messages.size(), 1);
    QCOMPARE(b.boites.messages[0].style, StyleMessage::Erreur);
    QVERIFY(b.boites.messages[0].invite.contains(QStringLiteral("ELEVESCM1.txt")));
    QVERIFY(b.fenetre->isEnabled());
}

void TestTableauDeBord::casesDeLaClasse()
{
    ecrireClasse();
    Banc b;
    QTableWidget *grille = b.ouvrir();
    QVERIFY(grille);
    QCOMPARE(grille->window()->windowTitle(), QStringLiteral("Tableau de bord de la classe CM1"));
    QCOMPARE(b.boites.messages.size(), 0);

    // Every name of the register, in its order, until the teacher sorts.
    QCOMPARE(colonne(grille, 0), (QStringList{QStringLiteral("Zoé"), QStringLiteral("adam"), QStringLiteral("Lea"),
                                               QStringLiteral("CLASSES"), QStringLiteral("Nina")}));
    const QColor gris = grille->item(0, 1)->background().color();
    for (int r = 0; r < grille->rowCount(); ++r) {
        for (int t = 2; t <= 9; ++t) {
            const bool jouee = (r == 1 && t == 7) || (r == 2 && (t == 3 || t == 7));
            QTableWidgetItem *e = grille->item(r, t - 1);
            QVERIFY2(jouee != e->text().isEmpty(), qPrintable(QStringLiteral("%1 %2").arg(r).arg(t)));
            QVERIFY2(jouee != (e->background().color() == gris), qPrintable(QStringLiteral("%1 %2").arg(r).arg(t)));
        }
    }
    // Best, last, number of games; coloured by the last.
    QCOMPARE(grille->item(2, 6)->text(), QStringLiteral("95 / 80\n2 parties"));
    QCOMPARE(grille->item(2, 2)->text(), QStringLiteral("40 / 40\n1 partie"));
    QCOMPARE(grille->item(1, 6)->text(), QStringLiteral("100 / 100\n1 partie"));
    const QColor bravo = grille->item(1, 6)->background().color();
    const QColor enCours = grille->item(2, 6)->background().color();
    const QColor aReprendre = grille->item(2, 2)->background().color();
    QCOMPARE(QSet<QRgb>({gris.rgb(), bravo.rgb(), enCours.rgb(), aReprendre.rgb()}).size(), 4);
    // Each legible on black, as the numbers are.
    for (const QColor &c : {gris, bravo, enCours, aReprendre})
        QVERIFY(contraste(c, Qt::black) >= 7);

    // The last game appended, whatever its date.
    QCOMPARE(colonne(grille, 9), (QStringList{QString(), QStringLiteral("01/01/2008"), QStringLiteral("05/03/2008"),
                                               QStringLiteral("Nom refusé"), QStringLiteral("Résultats illisibles")}));

    QWidget *fenetre = grille->window();
    QCOMPARE(defautsDeDisposition(fenetre).join(u';'), QString());
    // Every column in sight: no sideways scrolling to reach the dates.
    QVERIFY(grille->horizontalHeader()->length() <= grille->viewport()->width());
    fenetre->grab().save(QStringLiteral(TABULO_CAPTURES "/tableau-de-bord.png"));
}

void TestTableauDeBord::tri()
{
    ecrireClasse();
    Banc b;
    QTableWidget *grille = b.ouvrir();
    QVERIFY(grille);
    QHeaderView *entetes = grille->horizontalHeader();
    const auto cliquerEntete = [&](int c) {
        QTest::mouseClick(entetes->viewport(), Qt::LeftButton, {},
                          QPoint(entetes->sectionViewportPosition(c) + entetes->sectionSize(c) / 2,
                                 entetes->height() / 2));
    };

    cliquerEntete(0);
    QCOMPARE(colonne(grille, 0), (QStringList{QStringLiteral("adam"), QStringLiteral("CLASSES"), QStringLiteral("Lea"),
                                               QStringLiteral("Nina"), QStringLiteral("Zoé")}));

    // Table 7 by its last score, the tables never played below any score.
    cliquerEntete(6);
    const Qt::SortOrder premier = entetes->sortIndicatorOrder();
    if (premier == Qt::AscendingOrder)
        cliquerEntete(6);
    QCOMPARE(colonne(grille, 0).mid(0, 2), (QStringList{QStringLiteral("adam"), QStringLiteral("Lea")}));
    cliquerEntete(6);
    QCOMPARE(colonne(grille, 0).mid(3, 2), (QStringList{QStringLiteral("Lea"), QStringLiteral("adam")}));

    // The day of the last game by the calendar, not by its text.
    cliquerEntete(9);
    if (entetes->sortIndicatorOrder() == Qt::AscendingOrder)
        cliquerEntete(9);
    QCOMPARE(colonne(grille, 0).mid(0, 2), (QStringList{QStringLiteral("Lea"), QStringLiteral("adam")}));
}

void TestTableauDeBord::rangeeOuvreProgression()
{
    ecrireClasse();
    Banc b;
    QTableWidget *grille = b.ouvrir();
    QVERIFY(grille);
    grille->sortItems(0, Qt::DescendingOrder);
    const int lea = rangeeDe(grille, QStringLiteral("Lea"));
    QVERIFY(lea >= 0);

    const QRect place = grille->visualItemRect(grille->item(lea, 0));
    QTest::mousePress(grille->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseRelease(grille->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(grille->viewport(), Qt::LeftButton, {}, place.center());
    QWidget *progression = fenetreVisible(QStringLiteral("frmProgression"));
    QVERIFY(progression);
    QCOMPARE(progression->windowTitle(), QStringLiteral("Progression de Lea     CM1"));
    // Closing it leaves the main window disabled for the overview still open.
    QTest::keyClick(progression, Qt::Key_Escape);
    QVERIFY(!fenetreVisible(QStringLiteral("frmProgression")));
    QVERIFY(!b.fenetre->isEnabled());

    // Enter on a row opens it too.
    grille->setFocus();
    grille->setCurrentCell(rangeeDe(grille, QStringLiteral("adam")), 0);
    QTest::keyClick(grille, Qt::Key_Return);
    progression = fenetreVisible(QStringLiteral("frmProgression"));
    QVERIFY(progression);
    QCOMPARE(progression->windowTitle(), QStringLiteral("Progression de adam     CM1"));

    // The button opens the row chosen; the overview's closing takes it along.
    grille->setCurrentCell(rangeeDe(grille, QStringLiteral("Zoé")), 3);
    cliquer(grille->window(), "cmdProgression");
    progression = fenetreVisible(QStringLiteral("frmProgression"));
    QVERIFY(progression);
    QCOMPARE(progression->windowTitle(), QStringLiteral("Progression de Zoé     CM1"));
    cliquer(grille->window(), "cmdFermer");
    QVERIFY(!fenetreVisible(QStringLiteral("frmProgression")));
    QVERIFY(b.fenetre->isEnabled());
}

void TestTableauDeBord::rapportImprime()
{
    ecrireClasse();
    auto imprimante = std::make_unique<ImprimanteDouble>();
    ImprimanteDouble &imp = *imprimante;
    OptionsBanc options;
    options.imprimante = std::move(imprimante);
    BancTabulo4 b(std::move(options));
    b.cliquerMenu(QStringLiteral("mnuMotDePasse"));
    QVERIFY(validerMotDePasse(QStringLiteral("TK58WHMD")));
    b.entree(QStringLiteral("mnuTableauDeBord"))->trigger();
    QWidget *fenetre = fenetreVisible(QStringLiteral("frmTableauDeBord"));
    QVERIFY(fenetre);

    cliquer(fenetre, "cmdImprimer");
    QCOMPARE(b.boites.messages.first().invite, QStringLiteral("L'imprimante est-elle prête ?"));
    QVERIFY(imp.appels.contains(QStringLiteral("paysage 1")));
    QCOMPARE(imp.appels.last(), QStringLiteral("fin"));
    QCOMPARE(imp.nomsDocuments, QStringList{QStringLiteral("Tableau de bord CM1")});
    const QStringList lignes = imp.lignes();
    QVERIFY(lignes.contains(QStringLiteral("Tableau de bord de la classe : CM1")));
    for (const QString &nom : {QStringLiteral("Zoé"), QStringLiteral("adam"), QStringLiteral("Lea")})
        QVERIFY2(lignes.filter(QRegularExpression(QStringLiteral("^") + nom + QStringLiteral("\\s"))).size() == 1,
                 qPrintable(nom));
    QVERIFY(lignes.filter(QRegularExpression(QStringLiteral("^CLASSES\\s+Nom refusé$"))).size() == 1);
    QVERIFY(lignes.filter(QRegularExpression(QStringLiteral("^Nina\\s+Résultats illisibles$"))).size() == 1);
}

void TestTableauDeBord::rapportAligne()
{
    // A negative score and four-digit counts widen their columns; a long
    // name is cut with "…" on its own row: every pupil on one line, and the
    // columns still line up.
    Classe classe;
    QStringList lignes1, lignes2;
    for (int i = 0; i < 1000; ++i)
        lignes1 << record(4, 60, "03/03/2008");
    lignes1 << record(9, -15, "04/03/2008");
    lignes2 << record(2, 100, "05/03/2008");
    classe.eleves << ligneEleve(QStringLiteral("Léa"), lignes1)
                  << ligneEleve(QStringLiteral("Maximilien-Alexandre de la Tour"), lignes2)
                  << ligneEleve(QStringLiteral("Zoé"), {});
    const QStringList lignes = lignesRapport(classe);

    const qsizetype titres = lignes.indexOf(lignes.filter(QStringLiteral("Table 2")).value(0));
    QVERIFY(titres >= 0);
    const QString entete = lignes[titres + 1];
    const QStringList rangees = lignes.mid(titres + 2, lignes.indexOf(QString()) - titres - 2);
    QCOMPARE(rangees.size(), 3);
    QVERIFY(lignes.last().contains(QStringLiteral("jamais jouée")));
    QVERIFY2(rangees[1].startsWith(QStringLiteral("Maximilien-Alexandre de…  ")), qPrintable(rangees[1]));
    QVERIFY(rangees[2].startsWith(QStringLiteral("Zoé ")));
    // Every "der" heading ends where the last scores end.
    QList<qsizetype> finsDer;
    for (qsizetype p = entete.indexOf(QStringLiteral("der")); p >= 0; p = entete.indexOf(QStringLiteral("der"), p + 1))
        finsDer << p + 3;
    QCOMPARE(finsDer.size(), 8);
    const auto finDuNombreAvant = [](const QString &ligne, qsizetype fin) {
        return fin <= ligne.size() && ligne[fin - 1].isDigit() && (fin == ligne.size() || !ligne[fin].isDigit());
    };
    QVERIFY(finDuNombreAvant(rangees[0], finsDer[2]));                   // Léa, table 4: 60
    QCOMPARE(rangees[0].mid(finsDer[2] - 2, 8), QStringLiteral("60  1000"));
    QCOMPARE(rangees[0].mid(finsDer[7] - 3, 4), QStringLiteral("-15!"));  // table 9, to go over again
    QCOMPARE(rangees[1].mid(finsDer[0] - 3, 4), QStringLiteral("100+"));  // the long name's row, table 2
    QCOMPARE(rangees[2].at(finsDer[5] - 1), u'-');                        // never played
    QVERIFY(rangees[0].endsWith(QStringLiteral("04/03/2008")));
    QCOMPARE(rangees[0].size(), rangees[1].size());
}

void TestTableauDeBord::exportNeRemplaceRien()
{
    ecrireClasse();
    QVERIFY(ecrireOctets(QStringLiteral("Tableau de bord CM1.csv"), "notes du professeur"));
    Banc b;
    QVERIFY(b.ouvrir());
    cliquer(fenetreVisible(QStringLiteral("frmTableauDeBord")), "cmdExporter");
    QCOMPARE(octetsDe(QStringLiteral("Tableau de bord CM1.csv")), QByteArray("notes du professeur"));
    QCOMPARE(b.boites.messages.size(), 1);
    QVERIFY(b.boites.messages[0].invite.contains(QStringLiteral("« Tableau de bord CM1 (2).csv »")));
    const QByteArray csv = octetsDe(QStringLiteral("Tableau de bord CM1 (2).csv"));
    QVERIFY(csv.startsWith("\xEF\xBB\xBF\xC3\x89l\xC3\xA8ve;Table 2 meilleur;Table 2 dernier;Table 2 parties;"));
    const QList<QByteArray> lignes = csv.split('\n');
    QCOMPARE(lignes.size(), 7); // heading, five students, nothing after the last CR LF
    QCOMPARE(lignes[1], QByteArray("Zo\xC3\xA9;;;;;;;;;;;;;;;;;;;;;;;;;;\r"));
    QCOMPARE(lignes[3], QByteArray("Lea;;;;40;40;1;;;;;;;;;;95;80;2;;;;;;;05/03/2008;\r"));
    QVERIFY(lignes[4].endsWith(";Nom refus\xC3\xA9\r"));

    // A second export takes the next free name.
    cliquer(fenetreVisible(QStringLiteral("frmTableauDeBord")), "cmdExporter");
    QCOMPARE(octetsDe(QStringLiteral("Tableau de bord CM1 (3).csv")), csv);
}

QTEST_MAIN(TestTableauDeBord)
#include "tst_tableau_de_bord.moc"
