// SPDX-License-Identifier: GPL-3.0-or-later
// What a game keeps of each answer and what it gives back: the answers timed and stored at the
// end of a game, the practice game drawn from them, and the list of the facts to revise.

#include "JeuEssai.h"
#include "Revision.h"

#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <set>

using namespace tabulo;
using namespace tabulo::essais;

class TstPartieRevision : public QObject
{
    Q_OBJECT

private slots:
    void reponsesChronometrees();
    void partieDeRevision_data();
    void partieDeRevision();
    void listeARevoir_data();
    void listeARevoir();
};

void TstPartieRevision::reponsesChronometrees()
{
    // Guards what each judged answer records: its fact, the number clicked,
    // right or wrong, whether it was the first answer to the question, and
    // the time from the question shown to the click, not to the judgement.
    Jeu jeu(questions({8, 6}));
    jeu.temps->ms = 1000;
    jeu.commencer(); // 8 × 7 shown at 1000 ms: 56 57 66 63 49
    const auto cliquerApres = [&jeu](std::int64_t ms, int N) {
        jeu.temps->ms += ms;
        jeu.repondre(N);
    };
    cliquerApres(3120, 2); // 57, judged 400 ms later
    cliquerApres(1350, 3); // 66
    cliquerApres(900, 1);  // 56; 6 × 7 is shown at the judgement
    cliquerApres(2500, 1); // 42
    const std::vector<ReponseFait> attendues = {
        {Date{}, {7, 8}, 57, false, true, 3120},
        {Date{}, {7, 8}, 66, false, false, 3120 + 400 + 1350},
        {Date{}, {7, 8}, 56, true, false, 3120 + 400 + 1350 + 400 + 900},
        {Date{}, {7, 6}, 42, true, true, 2500},
    };
    QCOMPARE(jeu.partie.reponses(), attendues);

    // A click during the ray restarts it: only the last click is judged and timed.
    jeu.montrer(jeu.partie.ClicNombre(boutonsFaux(jeu.etat()).front()));
    jeu.temps->ms += 250;
    jeu.repondre(boutonJuste(jeu.etat()));
    QCOMPARE(jeu.partie.reponses().size(), std::size_t(5));
    QCOMPARE(jeu.partie.reponses().back().millisecondes, 250);
    QVERIFY(jeu.partie.reponses().back().juste);

    // The game's end stores them all, in order, dated; a new game starts a
    // new list.
    jouer(jeu, fois(15, 'J'), 30);
    QCOMPARE(jeu.ecran.faits.size(), std::size_t(1));
    const std::vector<ReponseFait> &stockees = jeu.ecran.faits.front().reponses;
    QCOMPARE(stockees.size(), std::size_t(20));
    QCOMPARE(stockees[3], (ReponseFait{Date{12, 11, 2007}, {7, 6}, 42, true, true, 2500}));
    jeu.rejouer();
    QVERIFY(jeu.partie.reponses().empty());
}

void TstPartieRevision::partieDeRevision_data()
{
    QTest::addColumn<int>("tableAvant"); // chosen in the list before, 0 for none
    QTest::addColumn<QString>("motif");
    QTest::addColumn<int>("secondes");
    QTest::addColumn<int>("bilan");

    QTest::newRow("after table 5, 20 right in 50 s: Bravo") << 5 << fois(20, 'J') << 50 << 100;
    QTest::newRow("no table chosen, 4 wrong, 100 s: Fin") << 0 << "FJFJFJFJ" + fois(12, 'J') << 100 << 77;
}

void TstPartieRevision::partieDeRevision()
{
    // Guards the practice game through the rules: the caption says
    // "Révision", each question shows its own table, drawn from the child's
    // history with the practice choices; it plays and scores like a game of
    // the list, stores its answers and no result record, then gives back
    // the table chosen before.
    QFETCH(int, tableAvant);
    QFETCH(QString, motif);
    QFETCH(int, secondes);
    QFETCH(int, bilan);

    // Only table 7 was ever played: every question is of table 7.
    std::vector<ReponseFait> historique;
    for (int A = 1; A <= 9; ++A)
        historique.push_back(ReponseFait{{1, 3, 2008}, {7, A}, 7 * A + (A == 8), A != 8, true, 2000});

    Jeu jeu;
    jeu.montrer(jeu.partie.DemarrageJeu());
    if (tableAvant != 0)
        jeu.montrer(jeu.partie.ChoisirTable(tableAvant));
    jeu.montrer(jeu.partie.Reviser("Zoé", historique));
    const EcranPartie &ecran = jeu.ecran;
    QCOMPARE(ecran.texte(Controle::Tabulo4), QStringLiteral("Tabulo - Tables de multiplication     Révision"));
    for (int t = 2; t <= 9; ++t) {
        QVERIFY(ecran.inactif(Controle::mnuTable, t));
        QVERIFY(ecran.ferme(Controle::Table, t));
    }
    // Played like a game of the list.
    QVERIFY(ecran.inactif(Controle::cmdJouer));
    QVERIFY(ecran.inactif(Controle::ListeTables));
    QVERIFY(ecran.actif(Controle::Timer1));
    QVERIFY(ecran.montre(Controle::lblChoixResultat));
    QVERIFY(ecran.cache(Controle::lblChangElev));
    verifierFiguresAZero(ecran);

    jeu.secondes(secondes);
    std::size_t fauxSurLaQuestion = 0;
    const EtatPartie &e = jeu.etat();
    for (int i = 0; i < motif.size(); ++i) {
        if (fauxSurLaQuestion == 0)
            verifierQuestion(jeu);
        QCOMPARE(e.NombreB, 7);
        QCOMPARE(ecran.texte(Controle::lblNombreB), QStringLiteral("7"));
        QVERIFY(e.NombreA >= 1 && e.NombreA <= 9);
        std::array<int, 5> montres{};
        for (int N = 1; N <= 5; ++N)
            montres[std::size_t(N - 1)] = e.Choix[N];
        QCOMPARE(std::count(montres.begin(), montres.end(), 7 * e.NombreA), 1);
        QCOMPARE(std::set<int>(montres.begin(), montres.end()).size(), std::size_t(5));
        const bool juste = motif[i] == QLatin1Char('J');
        jeu.repondre(juste ? boutonJuste(e) : boutonsFaux(e).at(fauxSurLaQuestion++));
        if (juste)
            fauxSurLaQuestion = 0;
        if (i + 1 < motif.size())
            QCOMPARE(ecran.texte(Controle::TotalRep), QString::number(i + 1));
    }

    QCOMPARE(e.Bilan, bilan);
    QCOMPARE(ecran.texte(Controle::lblBil), QString::number(bilan));
    QCOMPARE(ecran.actif(Controle::Timer2), bilan >= seuilBravo);
    QCOMPARE(ecran.actif(Controle::Timer3), bilan < seuilBravo);
    QVERIFY(ecran.resultats.empty());
    QCOMPARE(ecran.faits.size(), std::size_t(1));
    QCOMPARE(ecran.faits.front().joueur, std::string("Zoé"));
    QCOMPARE(int(ecran.faits.front().reponses.size()), 20);
    for (const ReponseFait &r : ecran.faits.front().reponses)
        QCOMPARE(r.fait.table, 7);

    // Back to the table chosen before, which "&Jouer" plays; without one
    // there is nothing to play.
    QCOMPARE(int(e.NombreB), tableAvant);
    QCOMPARE(ecran.texte(Controle::Tabulo4),
             tableAvant ? QStringLiteral("Tabulo - Tables de multiplication     Table de multiplication de %1").arg(tableAvant)
                        : QStringLiteral("Tabulo - Tables de multiplication"));
    QCOMPARE(ecran.texte(Controle::lblNombreB), tableAvant ? QString::number(tableAvant) : QString());
    QCOMPARE(ecran.texte(Controle::cmdJouer), QStringLiteral("&Jouer"));
    QCOMPARE(ecran.police(Controle::cmdJouer), 20);
    QCOMPARE(ecran.actif(Controle::cmdJouer), tableAvant != 0);
    QVERIFY(ecran.actif(Controle::ListeTables));
    QVERIFY(ecran.montre(Controle::lblChoixTable));
    for (int t = 2; t <= 9; ++t)
        QVERIFY(ecran.actif(Controle::mnuTable, t));
    QVERIFY(!jeu.partie.enRevision());

    if (tableAvant != 0) {
        // The next game is one of the table list again.
        jeu.rejouer();
        QCOMPARE(e.NombreB, tableAvant);
        jouer(jeu, fois(20, 'J'), 40);
        QCOMPARE(ecran.resultats.size(), std::size_t(1));
        QCOMPARE(ecran.resultats.front().table, tableAvant);
    }
}

void TstPartieRevision::listeARevoir_data()
{
    QTest::addColumn<QString>("motif");
    QTest::addColumn<int>("secondes");
    QTest::addColumn<bool>("montrer"); // the option
    QTest::addColumn<QString>("liste"); // empty: no list

    const QString deux = QStringLiteral("À revoir\u00A0: ") + fait(8, 7) + QStringLiteral(", ") + fait(6, 7);
    // 8 × 7 missed twice, 6 × 7 once: 17 right in 60 s scores 86, Fin;
    // two misses in 40 s score 90+, Bravo.
    QTest::newRow("Fin, three misses on two facts") << "FFJFJ" + fois(15, 'J') << 60 << true << deux;
    QTest::newRow("Bravo, two misses on two facts") << "FJFJ" + fois(16, 'J') << 20 << true << deux;
    QTest::newRow("no mistake: no list") << fois(20, 'J') << 20 << true << QString();
    QTest::newRow("switched off: no list") << "FFJFJ" + fois(15, 'J') << 60 << false << QString();
}

void TstPartieRevision::listeARevoir()
{
    // Guards the list of the facts missed: each once, as asked (A × B), shown
    // at the tick that closes the "Bravo !" or "Fin" window and not before,
    // only after mistakes and with the option on; the next game, a table
    // chosen or the option switched off take it away.
    QFETCH(QString, motif);
    QFETCH(int, secondes);
    QFETCH(bool, montrer);
    QFETCH(QString, liste);

    Jeu jeu(questions({8, 6}));
    QVERIFY(jeu.montrer(jeu.partie.setMontrerErreurs(montrer)).size() == (montrer ? 0u : 1u));
    jeu.commencer();
    jouer(jeu, motif, secondes);
    const EcranPartie &ecran = jeu.ecran;
    const bool bravo = jeu.etat().Bilan >= seuilBravo;
    const int fermeture = bravo ? 4 : 3;
    for (int tick = 1; tick <= fermeture + 2; ++tick) {
        jeu.montrer(bravo ? jeu.partie.TopTimer2() : jeu.partie.TopTimer3());
        QCOMPARE(ecran.montre(Controle::lblARevoir), tick >= fermeture && !liste.isEmpty());
    }
    if (liste.isEmpty())
        return;
    QCOMPARE(ecran.texte(Controle::lblARevoir), liste);

    jeu.montrer(jeu.partie.ChoisirTable(7));
    QVERIFY(ecran.cache(Controle::lblARevoir));
    jeu.montrer(jeu.partie.TopTimer3());
    QVERIFY(ecran.cache(Controle::lblARevoir));

    Jeu autre(questions({8, 6}));
    autre.commencer();
    jouer(autre, motif, secondes);
    for (int tick = 1; tick <= fermeture; ++tick)
        autre.montrer(bravo ? autre.partie.TopTimer2() : autre.partie.TopTimer3());
    QVERIFY(autre.ecran.montre(Controle::lblARevoir));
    autre.montrer(autre.partie.setMontrerErreurs(false));
    QVERIFY(autre.ecran.cache(Controle::lblARevoir));
    autre.montrer(autre.partie.setMontrerErreurs(true));
    QVERIFY(autre.ecran.cache(Controle::lblARevoir));
    autre.rejouer();
    autre.montrer(autre.partie.TopTimer3());
    QVERIFY(autre.ecran.cache(Controle::lblARevoir));

    // The student dialog's opening empties the last game's displays, the list included.
    Jeu troisieme(questions({8, 6}));
    troisieme.commencer();
    jouer(troisieme, motif, secondes);
    for (int tick = 1; tick <= fermeture; ++tick)
        troisieme.montrer(bravo ? troisieme.partie.TopTimer2() : troisieme.partie.TopTimer3());
    troisieme.montrer(Partie::EffacerAffichagePartie());
    QVERIFY(troisieme.ecran.cache(Controle::lblARevoir));
}

QTEST_APPLESS_MAIN(TstPartieRevision)
#include "tst_partie_revision.moc"
