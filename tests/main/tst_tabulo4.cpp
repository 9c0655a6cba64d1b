// SPDX-License-Identifier: GPL-3.0-or-later
// Guards the main window as a child finds it: its opening (with and without a
// default student), its menus and access keys, the table choice by mouse and
// keyboard, long names, its scale on the screen, and the reference windows
// it opens.

#include "ControlesJeu.h"
#include "EssaisTabulo4.h"
#include "ReglagesAffichage.h"
#include "Style.h"
#include "frmTableauDeBord.h"

#include <QBackingStore>
#include <QScopedValueRollback>

using namespace tabulo;
using namespace tabulo::essais;

class TestTabulo4 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // "Lire à voix haute" and "Montrer les erreurs" write the user's settings.
    void initTestCase() { isolerReglages(); }
    void init() { m_dossier = std::make_unique<DossierDeTravail>(); }
    void cleanup() { m_dossier.reset(); }

    void ouverture_data();
    void ouverture();
    void menusEtClavier();
    void lettresDAcces();
    void choixDeTable();
    void choixDeLaMemeTableApresUnePartie();
    void listeAuClavier();
    void partieAuClavier();
    void listeDesTablesEntiere_data();
    void listeDesTablesEntiere();
    void nomsLongs_data();
    void nomsLongs();
    void signesLisibles();
    void echelleChoisiePourLaPlusGrandeFenetre();
    void premiereImagePrepareeALaTailleFinale();
    void fenetresDeReference();

private:
    std::unique_ptr<DossierDeTravail> m_dossier;
};

void TestTabulo4::ouverture_data()
{
    QTest::addColumn<QByteArray>("defaut"); // content of DEFAUT.txt, null for no file
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("eleve");
    QTest::newRow("sans DEFAUT.txt") << QByteArray() << QString() << QString();
    QTest::newRow("élève par défaut, accents en Windows-1252")
        << QByteArray("CM1\r\nZo\xE9\r\n") << QStringLiteral("CM1") << QStringLiteral("Zoé");
    QTest::newRow("DEFAUT.txt d'une seule ligne") << QByteArray("CM1\r\n") << QString() << QString();
    QTest::newRow("DEFAUT.txt vide") << QByteArray("") << QString() << QString();
    QTest::newRow("nom d'élève refusé comme nom de fichier")
        << QByteArray("CM1\r\nZo/\xE9\r\n") << QString() << QString();
    QTest::newRow("nom de classe refusé") << QByteArray("C*M1\r\nZo\xE9\r\n") << QString() << QString();
}

void TestTabulo4::ouverture()
{
    QFETCH(QByteArray, defaut);
    QFETCH(QString, classe);
    QFETCH(QString, eleve);
    if (!defaut.isNull())
        QVERIFY(essais::ecrireOctets(QStringLiteral("DEFAUT.txt"), defaut));

    BancTabulo4 b;
    Tabulo4 &f = *b.fenetre;
    QCOMPARE(f.classe(), classe);
    QCOMPARE(f.eleveAffiche(), eleve);
    QCOMPARE(f.nomEleve(), eleve);
    QCOMPARE(b.liste()->isEnabled(), !eleve.isEmpty());

    QCOMPARE(f.windowTitle(), QStringLiteral("Tabulo - Tables de multiplication"));
    QVERIFY(f.isEnabled());
    QVERIFY(!b.jouer()->isEnabled());
    for (int N = 1; N <= 5; ++N) {
        QVERIFY(!b.bouton(N)->isEnabled());
        QCOMPARE(b.bouton(N)->text(), QString());
        QCOMPARE(rayon(b, N), magenta);
    }
    for (const char *cache : {"ProgressBar4", "lblBilan", "lblBil", "lblsur100", "lblChoixTable",
                              "lblChoixResultat", "lblResultFaux"})
        QVERIFY2(!b.visible(QString::fromUtf8(cache)), cache);
    QVERIFY(b.visible(QStringLiteral("lblChangElev")));
    QVERIFY(b.minuterie("Rayon")->isActive());
    for (const char *arretee : {"Timer1", "Timer2", "Timer3"})
        QVERIFY2(!b.minuterie(arretee)->isActive(), arretee);
    // The ray steps every 100 ms; the clock and the reward and end windows every second.
    const std::pair<const char *, int> intervalles[] = {{"Rayon", 100}, {"Timer1", 1000}, {"Timer2", 1000}, {"Timer3", 1000}};
    for (const auto &[nom, intervalle] : intervalles)
        QCOMPARE(b.minuterie(nom)->interval(), intervalle);

    QVERIFY(b.entree(QStringLiteral("mnuEntChoixNomElev"))->isEnabled());
    QVERIFY(b.entree(QStringLiteral("mnuEntChoixClasse"))->isEnabled());
    for (EntreeEnseignant e :
         {EntreeEnseignant::LectResultElevChoisi, EntreeEnseignant::ImpResultElevChoisi,
          EntreeEnseignant::ResultatsEleves, EntreeEnseignant::ImpResultatsEleves,
          EntreeEnseignant::SupResultElevChoisi, EntreeEnseignant::SuppResultatsEleves,
          EntreeEnseignant::EleveDefaut, EntreeEnseignant::EnleverEleveDefaut})
        QVERIFY(!f.entreeActive(e));
    for (int N = 2; N <= 9; ++N)
        QVERIFY(b.entree(QStringLiteral("mnuTable%1").arg(N))->isEnabled());

    // Fixed size: the client area of the layout, 11880 × 8250 twips.
    QCOMPARE(b.controle(QStringLiteral("ZoneJeu"))->size(), QSize(792, 550));
    QCOMPARE(f.minimumSize(), f.maximumSize());
    QVERIFY(!(f.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(f.windowFlags() & Qt::WindowMaximizeButtonHint));

    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(f.focusWidget(), b.controle(QStringLiteral("cmdQuitter")));
    if (!eleve.isEmpty()) {
        b.capture(QStringLiteral("Tabulo4-ouverture.png"));
        verifierDisposition(b);
    }
}

void TestTabulo4::menusEtClavier()
{
    BancTabulo4 b;
    auto legendes = [](const QList<QAction *> &actions) {
        QStringList l;
        for (QAction *a : actions)
            l << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return l;
    };
    QCOMPARE(legendes(b.fenetre->menuBar()->actions()),
             QStringList({"&Fichier", "&Elèves", "&Tables", "&Options", "&MDP", "?"}));
    QCOMPARE(legendes(b.controle<QMenu>(QStringLiteral("mnuFichier"))->actions()),
             QStringList({"&Sons", "-", "&Quitter"}));
    QCOMPARE(legendes(b.controle<QMenu>(QStringLiteral("mnuEleves"))->actions()),
             QStringList({"Entrée et choix de la &classe", "&Entrée et choix des noms d'élèves",
                          "&Lecture des résultats de l'élève choisi", "&Progression de l'élève choisi", "-",
                          "&Impression des résultats de l'élève choisi", "Lecture des &résultats de tous les élèves",
                          "Impression des résultats de &tous les élèves",
                          "&Suppression des résultats de l'élève choisi",
                          "&Suppression des résultats de tous les élèves", "E&xporter les résultats de la classe",
                          "Tableau de &bord de la classe", "&Archiver les résultats de la classe", "-",
                          "Importer une liste d'élè&ves…", "Re&nommer l'élève choisi", "Ren&ommer la classe"}));
    QCOMPARE(legendes(b.controle<QMenu>(QStringLiteral("mnuResultatsEleves"))->actions()).first(),
             QStringLiteral("Table de &2"));
    QCOMPARE(legendes(b.controle<QMenu>(QStringLiteral("mnuImpResultatsEleves"))->actions()).size(), 8);
    QCOMPARE(legendes(b.controle<QMenu>(QStringLiteral("mnuTables"))->actions()).last(),
             QStringLiteral("Table de multiplication de &9"));
    QVERIFY(b.entree(QStringLiteral("mnuSons"))->isCheckable());
    QVERIFY(!b.entree(QStringLiteral("mnuSons"))->isChecked());

    // Tab order of the controls that take the focus, disabled ones skipped by Qt; the answer
    // buttons, empty before a game, are out of it until a game gives them their numbers.
    QStringList ordre;
    QWidget *w = b.bouton(1);
    for (int i = 0; i < 8; ++i, w = w->nextInFocusChain()) {
        while (w->objectName().isEmpty() || (w->focusPolicy() == Qt::NoFocus && !w->objectName().startsWith("cmdNombre")))
            w = w->nextInFocusChain();
        ordre << w->objectName();
    }
    QCOMPARE(ordre, QStringList({"cmdNombre1", "cmdNombre2", "cmdNombre3", "cmdNombre4", "cmdNombre5",
                                 "ListeTables", "cmdQuitter", "cmdJouer"}));
    for (int N = 1; N <= 5; ++N)
        QCOMPARE(b.bouton(N)->focusPolicy(), Qt::NoFocus);

    QCOMPARE(b.bouton(3)->toolTip(), QStringLiteral("Clique ici si tu penses que c'est le bon résultat."));
    QCOMPARE(b.controle(QStringLiteral("lblNombreA"))->toolTip(), QStringLiteral("Clique ici pour changer de nombre."));
    QVERIFY(!b.controle(QStringLiteral("lblSigne"))->isEnabled());
    QVERIFY(!b.controle(QStringLiteral("lblEgal"))->isEnabled());
    for (const char *nom : {"lblChangElev", "lblChoixResultat", "lblResultFaux"})
        QVERIFY2(b.controle<QLabel>(QString::fromUtf8(nom))->wordWrap(), nom);
}

void TestTabulo4::lettresDAcces()
{
    // Guards the keyboard's way through the menus: in no menu do two entries
    // share an access letter, but for the S of the two deletion entries, which
    // their captions give; so Alt+E then E reaches the student entry.
    essais::OptionsBanc options;
    options.afficher = true;
    BancTabulo4 b(std::move(options));
    QList<QWidget *> menus{b.fenetre->menuBar()};
    for (QMenu *menu : b.fenetre->findChildren<QMenu *>())
        menus << menu;
    QVERIFY(menus.size() > 6);
    for (QWidget *menu : std::as_const(menus)) {
        QMap<QChar, QStringList> parLettre;
        for (const QAction *a : menu->actions()) {
            const QString t = a->text();
            for (qsizetype i = t.indexOf(u'&'); i >= 0 && i + 1 < t.size(); i = t.indexOf(u'&', i + 2)) {
                if (t.at(i + 1) != u'&') {
                    parLettre[t.at(i + 1).toCaseFolded()] << t;
                    break;
                }
            }
        }
        for (auto it = parLettre.cbegin(); it != parLettre.cend(); ++it) {
            const bool suppressions = menu->objectName() == QStringLiteral("mnuEleves") && it.key() == u's'
                                   && it.value().size() == 2;
            QVERIFY2(it.value().size() == 1 || suppressions, qPrintable(it.value().join(QStringLiteral(" / "))));
        }
    }

    QTest::keyClick(b.fenetre.get(), Qt::Key_E, Qt::AltModifier);
    auto *eleves = b.controle<QMenu>(QStringLiteral("mnuEleves"));
    QTRY_VERIFY(eleves->isVisible());
    QTest::keyClick(eleves, Qt::Key_E);
    // No class is chosen: the student entry says so.
    QTRY_COMPARE(b.boites.messages.size(), 1);
    QCOMPARE(b.boites.messages.first().invite, QStringLiteral("Vous n'avez pas choisi la classe !"));
}

void TestTabulo4::choixDeTable()
{
    BancTabulo4 b(avecEleve());
    Tabulo4 &f = *b.fenetre;

    b.cliquerTable(7);
    QCOMPARE(f.windowTitle(), QStringLiteral("Tabulo - Tables de multiplication     Table de multiplication de 7"));
    QCOMPARE(b.texte(QStringLiteral("lblNombreB")), QStringLiteral("7"));
    QCOMPARE(b.texte(QStringLiteral("RepJ")), QStringLiteral("0"));
    QCOMPARE(b.texte(QStringLiteral("TotalRep")), QStringLiteral("0"));
    QCOMPARE(b.texte(QStringLiteral("lblNbS")), QStringLiteral("0"));
    QVERIFY(b.jouer()->isEnabled());
    QCOMPARE(b.jouer()->text(), QStringLiteral("&Jouer"));
    QCOMPARE(b.jouer()->font().pointSize(), 20);
    for (int N = 1; N <= 5; ++N)
        QVERIFY(!b.bouton(N)->isEnabled());
    for (int N = 2; N <= 9; ++N)
        QCOMPARE(b.entree(QStringLiteral("mnuTable%1").arg(N))->isEnabled(), N != 7);
    // The reference window of table 7 was opened hidden, which leaves the
    // main window enabled.
    QVERIFY(f.isEnabled());
    QVERIFY(!essais::fenetreVisible(QStringLiteral("Table7")));

    // Arrow keys choose too, at every step.
    b.liste()->setFocus();
    QTest::keyClick(b.liste(), Qt::Key_Down);
    QCOMPARE(b.texte(QStringLiteral("lblNombreB")), QStringLiteral("8"));
    QVERIFY(f.windowTitle().endsWith(QStringLiteral("Table de multiplication de 8")));
    QCOMPARE(b.entree(QStringLiteral("mnuTable7"))->isEnabled(), true);
    QCOMPARE(b.entree(QStringLiteral("mnuTable8"))->isEnabled(), false);
    QTest::keyClick(b.liste(), Qt::Key_Up);
    QCOMPARE(b.texte(QStringLiteral("lblNombreB")), QStringLiteral("7"));
}

void TestTabulo4::choixDeLaMemeTableApresUnePartie()
{
    BancTabulo4 b(avecEleve());
    b.cliquerTable(5);
    b.partie(0, 30);
    QCOMPARE(b.jouer()->text(), QStringLiteral("&Rejouer"));
    QCOMPARE(b.jouer()->font().pointSize(), 16);
    QVERIFY(b.visible(QStringLiteral("lblBil")));

    // A click on the item already chosen runs the whole choice again.
    b.cliquerTable(5);
    QCOMPARE(b.texte(QStringLiteral("RepJ")), QStringLiteral("0"));
    QCOMPARE(b.texte(QStringLiteral("TotalRep")), QStringLiteral("0"));
    QCOMPARE(b.controle<QProgressBar>(QStringLiteral("ProgressBar1"))->value(), 0);
    QCOMPARE(b.controle<QProgressBar>(QStringLiteral("ProgressBar2"))->value(), 0);
    QCOMPARE(b.jouer()->text(), QStringLiteral("&Jouer"));
    QCOMPARE(b.jouer()->font().pointSize(), 20);
    QVERIFY(!b.visible(QStringLiteral("lblBil")));
    QVERIFY(!b.visible(QStringLiteral("ProgressBar4")));
}

void TestTabulo4::listeAuClavier()
{
    // Keys go where a child's keyboard sends them: to the window, which hands
    // them to the control that has the focus.
    BancTabulo4 b(avecEleve());
    Tabulo4 &f = *b.fenetre;
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    auto touche = [&f](Qt::Key k) { QTest::keyClick(f.windowHandle(), k); };

    // Tab reaches the list; taking the focus changes no selection, so no
    // table is chosen.
    touche(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), b.liste());
    QCOMPARE(f.windowTitle(), QStringLiteral("Tabulo - Tables de multiplication"));
    QCOMPARE(b.texte(QStringLiteral("lblNombreB")), QString());
    QVERIFY(!b.jouer()->isEnabled());

    // Every arrow step chooses a table, and the list keeps the keyboard
    // although each first choice of a table opens its reference window
    // hidden, which disables the main window for a moment.
    const struct
    {
        Qt::Key touche;
        int table;
    } pas[] = {{Qt::Key_Down, 2}, {Qt::Key_Down, 3}, {Qt::Key_Down, 4}, {Qt::Key_Up, 3}, {Qt::Key_End, 9}};
    for (const auto &p : pas) {
        touche(p.touche);
        QCOMPARE(b.texte(QStringLiteral("lblNombreB")), QString::number(p.table));
        QVERIFY(f.windowTitle().endsWith(QStringLiteral("Table de multiplication de %1").arg(p.table)));
        QCOMPARE(QApplication::focusWidget(), b.liste());
    }
    QVERIFY(b.jouer()->isEnabled());

    // A reference window opened and closed from the menu gives the keyboard
    // back to the control that had it.
    b.entree(QStringLiteral("mnuTable5"))->trigger();
    QWidget *table5 = essais::fenetreVisible(QStringLiteral("Table5"));
    QVERIFY(table5);
    QTRY_COMPARE(QApplication::activeWindow(), table5);
    QTest::keyClick(table5->windowHandle(), Qt::Key_Escape);
    QVERIFY(f.isEnabled());
    QTRY_COMPARE(QApplication::focusWidget(), b.liste());
    QCOMPARE(b.terminaisons, 0);
    touche(Qt::Key_Up);
    QCOMPARE(b.texte(QStringLiteral("lblNombreB")), QStringLiteral("8"));
}

void TestTabulo4::partieAuClavier()
{
    // Guards a game played with the keyboard alone: "&Jouer" hands the keys to the first answer,
    // a wrong answer on the bottom button hands them back to an answer and never to "&Quitter"
    // (whose Space would then end the program), and the control that has the keys wears a frame
    // at least 2 px wide that stands out 3:1 from the cyan window.
    BancTabulo4 b(avecEleve());
    Tabulo4 &f = *b.fenetre;
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    auto touche = [&f](Qt::Key k) { QTest::keyClick(f.windowHandle(), k); };

    touche(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), b.liste());
    touche(Qt::Key_Down);
    QCOMPARE(b.texte(QStringLiteral("lblNombreB")), QStringLiteral("2"));
    const QColor cadre = bordGauche(b, b.liste(), 2);
    QVERIFY2(essais::contraste(cadre, cyan) >= 3.0, qPrintable(cadre.name()));
    for (int ecart : {2, 3})
        QCOMPARE(bordGauche(b, b.liste(), ecart), cadre);
    QCOMPARE(bordGauche(b, b.jouer(), 2), cyan);
    touche(Qt::Key_Tab);
    touche(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), b.jouer());
    touche(Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), b.bouton(1));
    QCOMPARE(bordGauche(b, b.bouton(1), 2), cadre);

    // Down to the bottom button, which shows 0: wrong.
    for (int N = 2; N <= 5; ++N)
        touche(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), b.bouton(5));
    touche(Qt::Key_Space);
    for (int t = 0; t < 4; ++t)
        f.Rayon_Timer();
    QVERIFY(!b.bouton(5)->isEnabled());
    QCOMPARE(QApplication::focusWidget(), b.bouton(1));
    QCOMPARE(bordGauche(b, b.bouton(1), 2), cadre);
    QCOMPARE(bordGauche(b, b.bouton(5), 2), cyan);
    touche(Qt::Key_Space);
    for (int t = 0; t < 4; ++t)
        f.Rayon_Timer();
    QCOMPARE(b.texte(QStringLiteral("RepJ")), QStringLiteral("1"));
    QCOMPARE(b.terminaisons, 0);
    b.capture(QStringLiteral("Tabulo4-clavier.png"));

    // "&Rejouer" hands the keys to the first answer too.
    for (int i = 1; i < 20; ++i)
        b.repondre(1);
    QCOMPARE(b.jouer()->text(), QStringLiteral("&Rejouer"));
    b.jouer()->setFocus();
    touche(Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), b.bouton(1));
}

void TestTabulo4::listeDesTablesEntiere_data()
{
    QTest::addColumn<bool>("grandEcran");
    QTest::newRow("fenêtre ordinaire : quatre rangées et la barre") << false;
    QTest::newRow("grand écran : les huit rangées sans barre") << true;
}

void TestTabulo4::listeDesTablesEntiere()
{
    // Guards the table list a 7-year-old reads and clicks: the list's own 9.75 pt, every name
    // whole, and a scroll bar, a row at a time, to the tables the box cannot hold, the last one
    // included; about half of the next row peeks out under the whole ones, so that the child sees
    // more follow. On a classroom's big screen, where the window grows
    // as a whole, the box grows between the instruction above it and the question below it, and
    // the eight tables are all there at once.
    QFETCH(bool, grandEcran);
    const QScopedValueRollback grand(grandEcranEnCours(), grandEcran);
    BancTabulo4 b(avecEleve());
    b.fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(b.fenetre.get()));
    QListWidget *l = b.liste();
    QCOMPARE(l->font().pointSizeF(), 9.75);
    QCOMPARE(l->x(), 152);
    if (grandEcran) {
        // The focus frame drawn around the list included.
        const int cadre = ZoneJeu::epaisseurCadre + 1;
        QVERIFY(l->y() - cadre > b.controle(QStringLiteral("lblChoixTable"))->geometry().bottom());
        QWidget *question = b.controle(QStringLiteral("lblNombreA"));
        QVERIFY(l->geometry().bottom() + cadre < question->mapTo(l->parentWidget(), QPoint()).y());
    } else {
        QCOMPARE(l->y(), 136);
        QVERIFY2(l->height() <= 84, qPrintable(QString::number(l->height())));
    }
    QCOMPARE(l->count(), 8);
    const int hauteur = l->visualItemRect(l->item(0)).height();
    QVERIFY2(hauteur >= QFontMetrics(l->font()).height(), qPrintable(QString::number(hauteur)));
    const int reste = l->viewport()->height() % hauteur;
    if (grandEcran)
        QCOMPARE(reste, 0);
    else
        QVERIFY2(reste >= 0.3 * hauteur && reste <= 0.7 * hauteur,
                 qPrintable(QStringLiteral("%1 px of a row of %2 px peek out").arg(reste).arg(hauteur)));
    for (int i = 0; i < l->count(); ++i) {
        if (!grandEcran)
            l->scrollToItem(l->item(i));
        const QRect ligne = l->visualItemRect(l->item(i));
        QVERIFY2(l->viewport()->rect().contains(ligne), qPrintable(l->item(i)->text()));
        const QFontMetrics mesures(l->font());
        QVERIFY(mesures.tightBoundingRect(l->item(i)->text()).height() <= ligne.height());
        QVERIFY2(mesures.horizontalAdvance(l->item(i)->text()) < ligne.width(), qPrintable(l->item(i)->text()));
    }
    QCOMPARE(l->verticalScrollBar()->isVisible(), !grandEcran);
    QVERIFY(!l->horizontalScrollBar()->isVisible());
    if (grandEcran) {
        // A big screen's scale is seldom whole: the window drawn at 1.4, as
        // on a 1280 x 1024 one, the box keeps its frame on its right too,
        // where no scroll bar stands, along the rows.
        constexpr qreal echelle = 1.4;
        QImage image((QSizeF(b.fenetre->size()) * echelle).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(echelle);
        b.fenetre->render(&image);
        const QRect boite(l->mapTo(b.fenetre.get(), QPoint()), l->size());
        const QRgb fond = l->palette().color(QPalette::Base).rgb();
        const int droite = int(boite.right() * echelle);
        const int haut = int((boite.top() + boite.height() / 4) * echelle);
        const int bas = int((boite.bottom() - boite.height() / 4) * echelle);
        for (int y = haut; y < bas; ++y) {
            const bool bord = image.pixel(droite, y) != fond || image.pixel(droite + 1, y) != fond;
            QVERIFY2(bord, qPrintable(QStringLiteral("the list's right edge is covered at y = %1").arg(y)));
        }
    }
    l->scrollToItem(l->item(7));
    b.cliquerTable(9);
    QCOMPARE(b.texte(QStringLiteral("lblNombreB")), QStringLiteral("9"));
    QVERIFY(l->grab().save(QStringLiteral(TABULO_CAPTURES "/ListeTables%1.png")
                               .arg(grandEcran ? QStringLiteral("-grand-ecran") : QString())));
    b.capture(grandEcran ? QStringLiteral("Tabulo4-grand-ecran.png") : QStringLiteral("Tabulo4-liste.png"));
}

void TestTabulo4::nomsLongs_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("eleve");
    QTest::addColumn<bool>("entiers"); // both shown whole, else the student's name is cut
    QTest::newRow("noms courts") << QStringLiteral("CM1") << QStringLiteral("Zoé") << true;
    QTest::newRow("noms longs, montrés entiers")
        << QStringLiteral("CM2 Mme Lefebvre-Duval") << QStringLiteral("Marie-Charlotte Dupont-Lefèvre") << true;
    QTest::newRow("nom trop long pour sa case")
        << QStringLiteral("CM2 Mme Lefebvre-Duval")
        << QStringLiteral("Marie-Charlotte Anne-Sophie Dupont-Lefèvre de la Tour-Maubourg et d'Aiguillon de "
                          "Saint-Exupéry, dite Marie-Charlotte Anne-Sophie Dupont-Lefèvre de la Tour-Maubourg")
        << false;
}

void TestTabulo4::nomsLongs()
{
    // Guards the chosen class and student as the main window shows them: whole when a smaller
    // font (not below the floor) makes them fit, else cut with "…" and whole in the tooltip;
    // the window's own values stay whole either way.
    QFETCH(QString, classe);
    QFETCH(QString, eleve);
    QFETCH(bool, entiers);
    BancTabulo4 b;
    Tabulo4 &f = *b.fenetre;
    f.setClasse(classe);
    f.setEleveAffiche(eleve);
    QCOMPARE(f.classe(), classe);
    QCOMPARE(f.eleveAffiche(), eleve);
    for (const char *nom : {"lblClasse", "lblNomEleve"}) {
        const auto *l = b.controle<QLabel>(QString::fromLatin1(nom));
        const TexteAjuste a = ajusterTexte(l->text(), l->font(), l->contentsRect().size(), true);
        const bool entier = entiers || qstrcmp(nom, "lblClasse") == 0;
        QCOMPARE(a.entier, entier);
        QVERIFY(a.police.pointSizeF() >= plancherPoints);
        if (entier) {
            QCOMPARE(a.texte, l->text());
        } else {
            QVERIFY(a.texte.contains(QStringLiteral("…")));
            QVERIFY(QFontMetrics(a.police).horizontalAdvance(a.texte) <= l->contentsRect().width());
        }
    }
    if (QTest::currentDataTag() != QLatin1String("noms courts"))
        b.capture(QStringLiteral("Tabulo4-%1.png").arg(entiers ? QStringLiteral("noms-longs")
                                                               : QStringLiteral("nom-coupe")));
}

void TestTabulo4::signesLisibles()
{
    // Guards "X" and "=": never reacting, drawn greyed, yet in a grey that reads 4.5:1 on their peach.
    BancTabulo4 b;
    for (const char *nom : {"lblSigne", "lblEgal"}) {
        auto *l = b.controle<QLabel>(QString::fromLatin1(nom));
        QVERIFY(!l->isEnabled());
        const QImage image = l->grab().toImage();
        const QColor fond(0xFF, 0xE0, 0xC0);
        QColor plusSombre = fond;
        for (int y = 2; y < image.height() - 2; ++y)
            for (int x = 2; x < image.width() - 2; ++x)
                if (image.pixelColor(x, y).lightness() < plusSombre.lightness())
                    plusSombre = image.pixelColor(x, y);
        QVERIFY2(essais::contraste(plusSombre, fond) >= 4.5, qPrintable(plusSombre.name()));
        QVERIFY2(plusSombre.lightness() > 60, qPrintable(plusSombre.name())); // grey, not black
    }
}

void TestTabulo4::echelleChoisiePourLaPlusGrandeFenetre()
{
    // The scale of the whole program is chosen for its largest windows, the child's progress and the
    // class overview: none is larger than the size the scale is for, and none is taller than the main
    // window, which a classroom's big screen then shows as tall as it holds.
    BancTabulo4 b(avecEleve());
    const QSize plusGrande = Tabulo4::plusGrandeFenetre();
    const QSize principale = Tabulo4::tailleAttendue();
    QCOMPARE(b.fenetre->size(), principale);
    QCOMPARE(plusGrande.height(), principale.height());
    ImprimanteDouble imprimante;
    frmProgression progression(*b.fenetre);
    frmTableauDeBord tableau(*b.fenetre, b.boites, imprimante);
    for (Fenetre *fenetre : std::initializer_list<Fenetre *>{&progression, &tableau}) {
        fenetre->ouvrir();
        QWidget *w = fenetre->widget();
        QVERIFY(w);
        QVERIFY2(w->width() <= plusGrande.width() && w->height() <= principale.height(),
                 qPrintable(QStringLiteral("%1 %2 x %3").arg(w->objectName()).arg(w->width()).arg(w->height())));
        fenetre->fermer();
    }
    QCOMPARE(plusGrande.width(), twips(13440));
}

void TestTabulo4::premiereImagePrepareeALaTailleFinale()
{
    // The image of the first frame is made while the window is still being
    // made, at the size its layout gives it in the end: shown, the window
    // draws into that very image, not into a new one made at its first frame.
    essais::OptionsBanc options = avecEleve();
    options.preparerPremiereImage = true;
    BancTabulo4 b(std::move(options));
    Tabulo4 &f = *b.fenetre;
    QVERIFY(f.backingStore());
    QCOMPARE(f.size(), Tabulo4::tailleAttendue());
    QCOMPARE(f.backingStore()->size(), f.size());
    const auto pixels = [&f]() -> const uchar * {
        const QPaintDevice *surface = f.backingStore()->paintDevice();
        return surface && surface->devType() == QInternal::Image ? static_cast<const QImage *>(surface)->constBits()
                                                                   : nullptr;
    };
    const uchar *preparee = pixels();
    QVERIFY(preparee);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCoreApplication::processEvents();
    QCOMPARE(pixels(), preparee);
}

void TestTabulo4::fenetresDeReference()
{
    BancTabulo4 b(avecEleve());
    Tabulo4 &f = *b.fenetre;
    b.cliquerTable(3);
    b.cliquerTable(4);
    // Table 3, left open and hidden by its choice, comes back without a load step.
    b.entree(QStringLiteral("mnuTable3"))->trigger();
    QWidget *table3 = essais::fenetreVisible(QStringLiteral("Table3"));
    QVERIFY(table3);
    QVERIFY(f.isEnabled());
    // Table 5 was never open: its opening disables the main window until "&Fermer".
    b.entree(QStringLiteral("mnuTable5"))->trigger();
    QWidget *table5 = essais::fenetreVisible(QStringLiteral("Table5"));
    QVERIFY(table5);
    QVERIFY(!f.isEnabled());
    QVERIFY(table5->isEnabled());
    QTest::mouseClick(table5->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    QVERIFY(f.isEnabled());
    QVERIFY(!essais::fenetreVisible(QStringLiteral("Table5")));

    // Choosing table 3 again hides its window, which stays open.
    b.cliquerTable(3);
    QVERIFY(!essais::fenetreVisible(QStringLiteral("Table3")));
    QVERIFY(f.isEnabled());

    b.entree(QStringLiteral("mnuAPropos"))->trigger();
    QVERIFY(essais::fenetreVisible(QStringLiteral("frmApropos")));
    QVERIFY(!f.isEnabled());
}

QTEST_MAIN(TestTabulo4)
#include "tst_tabulo4.moc"
