// SPDX-License-Identifier: GPL-3.0-or-later
// Guards what the main window does with the facts a child misses, through
// the real window: every game's answers appended to the facts file, the
// "&Options" entries "&Réviser mes erreurs" (when it may be used, and a
// practice game played and shown as a game of the table list is) and
// "Montrer les erreurs après la partie" (kept in the user's settings), and
// the list of the facts to revise once the "Bravo !" or "Fin" window has
// closed.

#include "BancTabulo4.h"
#include "CarteEleve.h"
#include "EssaisReglages.h"
#include "FichierFaits.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <map>
#include <set>
#include <memory>

using namespace tabulo;
using essais::BancTabulo4;

namespace {

essais::OptionsBanc avecEleve(std::vector<double> tirages = {}, bool etaler = false)
{
    essais::OptionsBanc options;
    options.eleveParDefaut = true;
    options.hasard = std::make_unique<essais::HasardFixe>(std::move(tirages), etaler);
    return options;
}

// The draws of one question of the table list, A first: the candidates stay
// in order, so button 1 shows B × A and button 2 B × A + 1.
std::vector<double> questions(std::initializer_list<int> nombres)
{
    std::vector<double> tirages;
    for (int A : nombres)
        tirages.insert(tirages.end(), {(A - 0.5) / 9, 0, 0, 0, 0, 0});
    return tirages;
}

void verifierDisposition(const BancTabulo4 &b)
{
    const QStringList defauts = essais::defautsDeDisposition(b.controle(QStringLiteral("ZoneJeu")),
                                                             {QStringLiteral("lblChoixResultat/lblResultFaux")});
    QVERIFY2(defauts.isEmpty(), qPrintable(defauts.join(QStringLiteral("; "))));
}

// The button showing that number, 0 when none does.
int boutonDe(const BancTabulo4 &b, int valeur)
{
    for (int N = 1; N <= 5; ++N) {
        if (b.bouton(N)->isEnabled() && b.bouton(N)->text() == QString::number(valeur))
            return N;
    }
    return 0;
}

int boutonFaux(const BancTabulo4 &b, int produit)
{
    for (int N = 1; N <= 5; ++N) {
        if (b.bouton(N)->isEnabled() && b.bouton(N)->text() != QString::number(produit))
            return N;
    }
    return 0;
}

// Table 7 as a child who always misses 7 × 8 and knows the rest.
std::vector<ReponseFait> historiqueTable7()
{
    std::vector<ReponseFait> h;
    for (int partie = 0; partie < 3; ++partie) {
        for (int A = 1; A <= 9; ++A) {
            if (A == 8) {
                h.push_back({{1, 12, 2026}, {7, 8}, 54, false, true, 4000});
                h.push_back({{1, 12, 2026}, {7, 8}, 56, true, false, 7000});
            } else {
                h.push_back({{1, 12, 2026}, {7, A}, 7 * A, true, true, 1800});
            }
        }
    }
    return h;
}

QString fait(int A, int B)
{
    return QStringLiteral("%1\u00A0×\u00A0%2\u00A0=\u00A0%3").arg(A).arg(B).arg(A * B);
}

} // namespace

class TestReviser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { essais::isolerReglages(); }
    void init();
    void cleanup();

    void entreesDesOptions();
    void reponsesDUnePartie();
    void partieDeRevision();
    void faitsQuiNeSeLisentPas();
    void listeARevoir_data();
    void listeARevoir();
    void montrerLesErreursGardeDansLesReglages();

private:
    std::unique_ptr<essais::DossierDeTravail> m_dossier;
};

void TestReviser::init()
{
    essais::effacerReglages();
    m_dossier = std::make_unique<essais::DossierDeTravail>();
}

void TestReviser::cleanup()
{
    m_dossier.reset();
}

void TestReviser::entreesDesOptions()
{
    // Guards the two entries: their captions and places, access letters no
    // other entry of the menu uses, the list on by default, and "&Réviser
    // mes erreurs" usable exactly when a student is chosen and no game runs.
    BancTabulo4 sans;
    QStringList legendes;
    QStringList lettres;
    for (QAction *a : sans.controle<QMenu>(QStringLiteral("mnuOptions"))->actions()) {
        legendes << (a->isSeparator() ? QStringLiteral("-") : a->text());
        const qsizetype esperluette = a->text().indexOf(u'&');
        if (esperluette >= 0)
            lettres << a->text().mid(esperluette + 1, 1).toLower();
    }
    QCOMPARE(legendes, (QStringList{"Mettre l'élève choisi comme élève par défaut", "Enlever l'élève par défaut", "-",
                                    "&Réviser mes erreurs", "Montrer les erreurs après la partie", "-",
                                    "&Grand écran", "Lire à voix haute"}));
    QCOMPARE(QSet<QString>(lettres.begin(), lettres.end()).size(), lettres.size());
    QAction *reviser = sans.entree(QStringLiteral("mnuReviserErreurs"));
    QAction *montrer = sans.entree(QStringLiteral("mnuMontrerErreurs"));
    QVERIFY(montrer->isCheckable());
    QVERIFY(montrer->isChecked());
    QVERIFY(!reviser->isEnabled());

    BancTabulo4 b(avecEleve());
    reviser = b.entree(QStringLiteral("mnuReviserErreurs"));
    QVERIFY(reviser->isEnabled());
    b.cliquerTable(4);
    QVERIFY(reviser->isEnabled());
    b.cliquerJouer();
    QVERIFY(!reviser->isEnabled());
    for (int i = 0; i < 20; ++i)
        b.repondre(1);
    QVERIFY(reviser->isEnabled());
    reviser->trigger();
    QVERIFY(!reviser->isEnabled());
    QVERIFY(!b.jouer()->isEnabled());
    for (int i = 0; i < 20; ++i)
        b.repondre(boutonDe(b, b.texte(QStringLiteral("lblNombreA")).toInt()
                                   * b.texte(QStringLiteral("lblNombreB")).toInt()));
    QVERIFY(reviser->isEnabled());

    // Choosing another class leaves no student chosen.
    b.cliquerMenu(QStringLiteral("mnuEntChoixClasse"));
    QVERIFY(!reviser->isEnabled());
}

void TestReviser::reponsesDUnePartie()
{
    // Guards the facts file a game of the table list leaves: the header and
    // one line per judged answer, timed from the question shown to the
    // click, appended once at the end; none for a game left unfinished.
    BancTabulo4 b(avecEleve(questions({8, 6}), true));
    b.cliquerTable(7);
    b.cliquerJouer(); // 8 × 7: 56 57 66 63 49
    b.temps->ms += 3120;
    b.repondre(2);
    b.temps->ms += 1750;
    b.repondre(1); // 6 × 7: 42 43 52 49 35
    b.temps->ms += 900;
    b.repondre(1);
    QVERIFY(!QFile::exists(QStringLiteral("Zoé.faits.txt")));
    for (int i = 3; i < 20; ++i)
        b.repondre(boutonDe(b, 7 * b.texte(QStringLiteral("lblNombreA")).toInt()));

    const QByteArray octets = essais::octetsDe(QStringLiteral("Zoé.faits.txt"));
    QVERIFY(octets.startsWith("Date;Table;Nombre;R\xE9ponse;Juste;Premier clic;Temps (ms)\r\n"
                              "13/12/2026;7;8;57;non;oui;3120\r\n"
                              "13/12/2026;7;8;56;oui;non;4870\r\n"
                              "13/12/2026;7;6;42;oui;oui;900\r\n"));
    QCOMPARE(octets.count("\r\n"), 21);
    QCOMPARE(fichiers::lireFaits(QStringLiteral("Zoé.faits.txt")).reponses.size(), std::size_t(20));

    // The next game adds its twenty; one left before its end adds nothing.
    b.cliquerJouer();
    for (int i = 0; i < 20; ++i)
        b.repondre(boutonDe(b, 7 * b.texte(QStringLiteral("lblNombreA")).toInt()));
    QCOMPARE(fichiers::lireFaits(QStringLiteral("Zoé.faits.txt")).reponses.size(), std::size_t(40));
    b.cliquerJouer();
    b.repondre(boutonDe(b, 7 * b.texte(QStringLiteral("lblNombreA")).toInt()));
    b.boites.reponses.push_back(ReponseMessage::Oui); // "Veux-tu vraiment quitter ?"
    b.cliquerMenu(QStringLiteral("mnuQuitter"));
    QCOMPARE(b.terminaisons, 1);
    QCOMPARE(fichiers::lireFaits(QStringLiteral("Zoé.faits.txt")).reponses.size(), std::size_t(40));
}

void TestReviser::partieDeRevision()
{
    // Guards the practice game through the real window: "Révision" in the
    // caption, the questions drawn from the child's facts file (7 × 8, always
    // missed, the most often), played and shown like a game of the list, its
    // answers appended and no result line, the "Bravo !" window and the
    // list of its mistakes, then the table chosen before back in place, and
    // 7 × 8 no longer "À travailler" on the child's map.
    QVERIFY(fichiers::ajouterFaits(QStringLiteral("Zoé.faits.txt"), historiqueTable7()));
    const std::size_t avant = historiqueTable7().size();
    QCOMPARE(CarteFaits(historiqueTable7()).at(7, 8).niveau, NiveauFait::ATravailler);
    BancTabulo4 b(avecEleve({}, true));
    Tabulo4 &f = *b.fenetre;
    b.cliquerTable(5);
    b.cliquerMenu(QStringLiteral("mnuReviserErreurs"));

    QCOMPARE(f.windowTitle(), QStringLiteral("Tabulo - Tables de multiplication     Révision"));
    QVERIFY(b.minuterie("Timer1")->isActive());
    QVERIFY(!b.liste()->isEnabled());
    QVERIFY(!b.jouer()->isEnabled());
    QVERIFY(b.visible(QStringLiteral("lblChoixResultat")));
    for (int t = 2; t <= 9; ++t)
        QVERIFY(!b.entree(QStringLiteral("mnuTable%1").arg(t))->isEnabled());
    b.capture(QStringLiteral("Tabulo4-revision.png"));
    verifierDisposition(b);

    b.secondes(50);
    std::map<int, int> fois; // A of table 7
    QStringList manques;
    std::set<int> rates; // missed in this game, and so asked again sooner
    for (int reponse = 0; reponse < 20;) {
        const int A = b.texte(QStringLiteral("lblNombreA")).toInt();
        QCOMPARE(b.texte(QStringLiteral("lblNombreB")), QStringLiteral("7"));
        ++fois[A];
        // Two questions missed first: 18 right in 50 s score 92.
        if (reponse == 2 || reponse == 9) {
            b.temps->ms += 2000;
            b.repondre(boutonFaux(b, 7 * A));
            ++reponse;
            // Each fact once in the list, however often it was missed.
            if (!manques.contains(fait(A, 7)))
                manques << fait(A, 7);
            rates.insert(A);
            QVERIFY(b.visible(QStringLiteral("lblResultFaux")));
        }
        b.temps->ms += 1500;
        b.repondre(boutonDe(b, 7 * A));
        ++reponse;
    }
    int plusDemande = 0;
    for (const auto &[A, n] : fois) {
        if (A != 8 && !rates.count(A))
            plusDemande = std::max(plusDemande, n);
    }
    QVERIFY2(fois[8] > plusDemande, qPrintable(QStringLiteral("7 × 8 asked %1 times, a known fact %2")
                                                   .arg(fois[8]).arg(plusDemande)));

    QCOMPARE(b.texte(QStringLiteral("lblBil")), QStringLiteral("92"));
    QVERIFY(!QFile::exists(QStringLiteral("Zoé.txt")));
    const std::vector<ReponseFait> lues = fichiers::lireFaits(QStringLiteral("Zoé.faits.txt")).reponses;
    QCOMPARE(lues.size(), avant + 20);
    for (std::size_t i = avant; i < lues.size(); ++i) {
        QCOMPARE(lues[i].fait.table, 7);
        QCOMPARE(lues[i].date, (Date{13, 12, 2026}));
    }
    QCOMPARE(lues.back().millisecondes, 1500);
    QVERIFY(b.boites.messages.isEmpty());

    // Back to table 5, which "&Jouer" plays.
    QCOMPARE(f.windowTitle(), QStringLiteral("Tabulo - Tables de multiplication     Table de multiplication de 5"));
    QCOMPARE(b.texte(QStringLiteral("lblNombreB")), QStringLiteral("5"));
    QCOMPARE(b.jouer()->text(), QStringLiteral("&Jouer"));
    QVERIFY(b.jouer()->isEnabled());
    QVERIFY(b.entree(QStringLiteral("mnuReviserErreurs"))->isEnabled());

    // The reward window as after any game, then the mistakes.
    QVERIFY(b.minuterie("Timer2")->isActive());
    for (int tick = 1; tick <= 4; ++tick) {
        f.Timer2_Timer();
        QCOMPARE(essais::fenetreVisible(QStringLiteral("frmBravo")) != nullptr, tick < 4);
        QCOMPARE(b.visible(QStringLiteral("lblARevoir")), tick == 4);
    }
    QCOMPARE(b.sons.clips, std::vector<Clip>{Clip::Bravo});
    QCOMPARE(b.texte(QStringLiteral("lblARevoir")), QStringLiteral("À revoir\u00A0: ") + manques.join(QStringLiteral(", ")));
    b.capture(QStringLiteral("Tabulo4-apres-revision.png"));
    verifierDisposition(b);

    // The map in the progress window, opened from the menu as the end of
    // the game allows.
    b.cliquerMenu(QStringLiteral("mnuProgressionElevChoisi"));
    QWidget *progression = essais::fenetreVisible(QStringLiteral("frmProgression"));
    QVERIFY(progression);
    auto *carte = progression->findChild<CarteEleve *>();
    QVERIFY(carte);
    QVERIFY2(carte->carte().at(7, 8).niveau > NiveauFait::ATravailler, qPrintable(carte->infobulle(7, 8)));
    QCOMPARE(carte->carte().at(7, 8).demandes, 3 + fois[8]);
    QVERIFY(progression->grab().save(QStringLiteral(TABULO_CAPTURES "/progression-apres-revision.png")));
    essais::cliquer(progression, "cmdFermer");

    b.cliquerJouer();
    QVERIFY(!b.visible(QStringLiteral("lblARevoir")));
    QCOMPARE(b.texte(QStringLiteral("lblNombreB")), QStringLiteral("5"));
    QVERIFY(f.windowTitle().endsWith(QStringLiteral("Table de multiplication de 5")));
}

void TestReviser::faitsQuiNeSeLisentPas()
{
    // Guards the practice over a facts file that is there but cannot be
    // read (a folder under its name): the Erreur box names it, and no
    // practice starts, which would ask what the child knows already.
    QVERIFY(QDir().mkdir(QStringLiteral("Zoé.faits.txt")));
    BancTabulo4 b(avecEleve());
    Tabulo4 &f = *b.fenetre;
    const QString titre = f.windowTitle();
    b.cliquerMenu(QStringLiteral("mnuReviserErreurs"));

    QCOMPARE(b.boites.messages.size(), 1);
    QCOMPARE(b.boites.messages[0].style, StyleMessage::Erreur);
    QCOMPARE(b.boites.messages[0].titre, QStringLiteral("Erreur"));
    QVERIFY2(b.boites.messages[0].invite.contains(QStringLiteral("« Zoé.faits.txt »")),
             qPrintable(b.boites.messages[0].invite));
    QCOMPARE(f.windowTitle(), titre);
    QVERIFY(!b.minuterie("Timer1")->isActive());
    QVERIFY(b.liste()->isEnabled());
    QVERIFY(QFileInfo(QStringLiteral("Zoé.faits.txt")).isDir());
}

void TestReviser::listeARevoir_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<QList<int>>("manques"); // A of each question missed once, in turn
    QTest::addColumn<bool>("bravo");

    QTest::newRow("one fact missed, Bravo") << 7 << QList<int>{8} << true;
    QTest::newRow("the most a game can hold: nine facts of table 9, Fin")
        << 9 << QList<int>{7, 8, 9, 6, 4, 3, 2, 5, 1} << false;
}

void TestReviser::listeARevoir()
{
    // Guards the list of the facts missed in the main window: shown once the
    // "Bravo !" or "Fin" window has closed, not before, in the window's free
    // area without covering anything even at its longest; gone at the next
    // game.
    QFETCH(int, table);
    QFETCH(QList<int>, manques);
    QFETCH(bool, bravo);
    std::vector<double> tirages;
    for (int A : manques) {
        const std::vector<double> q = questions({A});
        tirages.insert(tirages.end(), q.begin(), q.end());
    }
    BancTabulo4 b(avecEleve(tirages, true));
    Tabulo4 &f = *b.fenetre;
    b.cliquerTable(table);
    b.cliquerJouer();
    b.secondes(40);
    QStringList attendus;
    for (int A : manques) {
        attendus << fait(A, table);
        b.repondre(2);
        b.repondre(1);
    }
    for (int i = 2 * int(manques.size()); i < 20; ++i)
        b.repondre(boutonDe(b, table * b.texte(QStringLiteral("lblNombreA")).toInt()));
    QCOMPARE(b.minuterie("Timer2")->isActive(), bravo);

    const int fermeture = bravo ? 4 : 3;
    for (int tick = 1; tick <= fermeture; ++tick) {
        QVERIFY(!b.visible(QStringLiteral("lblARevoir")));
        bravo ? f.Timer2_Timer() : f.Timer3_Timer();
    }
    QVERIFY(b.visible(QStringLiteral("lblARevoir")));
    QCOMPARE(b.texte(QStringLiteral("lblARevoir")), QStringLiteral("À revoir\u00A0: ") + attendus.join(QStringLiteral(", ")));
    b.capture(QStringLiteral("Tabulo4-a-revoir-%1.png").arg(manques.size()));
    verifierDisposition(b);

    b.cliquerJouer();
    QVERIFY(!b.visible(QStringLiteral("lblARevoir")));
}

void TestReviser::montrerLesErreursGardeDansLesReglages()
{
    // Guards the switch: unchecked, no list after a game with mistakes and a
    // list on screen goes at once; the choice holds in the next run, through
    // the user's settings.
    {
        BancTabulo4 b(avecEleve());
        b.cliquerTable(3);
        b.partie(2, 30);
        b.fenetre->Timer2_Timer();
        b.fenetre->Timer2_Timer();
        b.fenetre->Timer2_Timer();
        b.fenetre->Timer2_Timer();
        QVERIFY(b.visible(QStringLiteral("lblARevoir")));
        b.cliquerMenu(QStringLiteral("mnuMontrerErreurs"));
        QVERIFY(!b.entree(QStringLiteral("mnuMontrerErreurs"))->isChecked());
        QVERIFY(!b.visible(QStringLiteral("lblARevoir")));

        b.partie(2, 30);
        for (int tick = 0; tick < 6; ++tick)
            b.fenetre->Timer2_Timer();
        QVERIFY(!b.visible(QStringLiteral("lblARevoir")));
    }
    {
        BancTabulo4 b(avecEleve());
        QVERIFY(!b.entree(QStringLiteral("mnuMontrerErreurs"))->isChecked());
        b.cliquerMenu(QStringLiteral("mnuMontrerErreurs"));
        b.cliquerTable(3);
        b.partie(2, 30);
        for (int tick = 0; tick < 4; ++tick)
            b.fenetre->Timer2_Timer();
        QVERIFY(b.visible(QStringLiteral("lblARevoir")));
    }
    BancTabulo4 b(avecEleve());
    QVERIFY(b.entree(QStringLiteral("mnuMontrerErreurs"))->isChecked());
}

QTEST_MAIN(TestReviser)
#include "tst_reviser.moc"
