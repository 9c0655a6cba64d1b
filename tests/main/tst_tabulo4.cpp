// Guards the main window as a child plays it: its opening (with and without a
// default student), the table choice, whole games to the score, the result
// line and the "Bravo !" or "Fin" window, the ray animation, the clock, the
// sounds, quitting, and the reference windows it opens.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "BancTabulo4.h"
#include "EssaisReglages.h"
#include "Progression.h"
#include "TexteAjuste.h"

class TestTabulo4 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // "Lire à voix haute" and "Montrer les erreurs" write the user's settings.
    void initTestCase() { tabulo::essais::isolerReglages(); }
    void init();
    void cleanup();

    void ouverture_data();
    void ouverture();
    void menusEtClavier();
    void lettresDAcces();
    void choixDeTable();
    void choixDeLaMemeTableApresUnePartie();
    void listeAuClavier();
    void partieAuClavier();
    void listeDesTablesEntiere();
    void nomsLongs_data();
    void nomsLongs();
    void signesLisibles();
    void partieJusquAuBilan_data();
    void partieJusquAuBilan();
    void animationBravoEtFin();
    void etapesDuRayon();
    void clicSurUnAutreBoutonPendantLeRayon();
    void minuterieReelleDuRayon();
    void horloge_data();
    void horloge();
    void sons();
    void quitter_data();
    void quitter();
    void partieFinieSousLaBoiteDeSortie();
    void partieLueAVoixHaute();
    void echelleChoisiePourLaPlusGrandeFenetre();
    void nouvellePartieAvantLaFenetreDeFin();
    void nouvellePartieFermeLaFenetreAffichee();
    void resultatNonEnregistre_data();
    void resultatNonEnregistre();
    void fenetresDeReference();

private:
    std::unique_ptr<tabulo::essais::DossierDeTravail> m_dossier;
};


using namespace tabulo;
using essais::BancTabulo4;

namespace {

// Counts the events of one type that reach the objects it watches.
class CompteEvenements : public QObject
{
public:
    explicit CompteEvenements(QEvent::Type type) : m_type(type) {}
    int nombre = 0;

protected:
    bool eventFilter(QObject *, QEvent *evenement) override
    {
        if (evenement->type() == m_type)
            ++nombre;
        return false;
    }

private:
    QEvent::Type m_type;
};

// Zoé of CM1, the default student, is chosen when the window opens.
essais::OptionsBanc avecEleve()
{
    essais::OptionsBanc options;
    options.eleveParDefaut = true;
    return options;
}

// What is drawn halfway along ray L: its colour, or nothing.
QColor rayon(const BancTabulo4 &b, int L)
{
    static const QPoint milieux[6] = {{}, {412, 184}, {412, 228}, {412, 272}, {412, 316}, {412, 360}};
    const QImage image = b.controle(QStringLiteral("ZoneJeu"))->grab().toImage();
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QColor c = image.pixelColor(milieux[L] + QPoint(dx, dy));
            if (c != QColor(0x80, 0xFF, 0xFF))
                return c;
        }
    }
    return QColor();
}

// The game's client area laid out without fault; lblResultFaux covers
// lblChoixResultat on purpose.
void verifierDisposition(const BancTabulo4 &b)
{
    const QStringList defauts = essais::defautsDeDisposition(b.controle(QStringLiteral("ZoneJeu")),
                                                             {QStringLiteral("lblChoixResultat/lblResultFaux")});
    QVERIFY2(defauts.isEmpty(), qPrintable(defauts.join(QStringLiteral("; "))));
}

// The colour of the focus frame at a pixel `ecart` outside the left edge of w,
// halfway down, as the game zone draws it.
QColor bordGauche(const BancTabulo4 &b, const QWidget *w, int ecart)
{
    const QImage image = b.controle(QStringLiteral("ZoneJeu"))->grab().toImage();
    return image.pixelColor(w->x() - ecart, w->y() + w->height() / 2);
}

const QColor cyan(0x80, 0xFF, 0xFF);
const QColor magenta(0xFF, 0x00, 0xFF);
const QColor jaune(0xFF, 0xFF, 0x00);

} // namespace

void TestTabulo4::init()
{
    m_dossier = std::make_unique<essais::DossierDeTravail>();
}

void TestTabulo4::cleanup()
{
    m_dossier.reset();
}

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

    // Tab order of the controls that take the focus, disabled ones skipped by Qt.
    QStringList ordre;
    QWidget *w = b.bouton(1);
    for (int i = 0; i < 8; ++i, w = w->nextInFocusChain()) {
        while (w->focusPolicy() == Qt::NoFocus || w->objectName().isEmpty())
            w = w->nextInFocusChain();
        ordre << w->objectName();
    }
    QCOMPARE(ordre, QStringList({"cmdNombre1", "cmdNombre2", "cmdNombre3", "cmdNombre4", "cmdNombre5",
                                 "ListeTables", "cmdQuitter", "cmdJouer"}));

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

void TestTabulo4::listeDesTablesEntiere()
{
    // Guards the table list a 7-year-old reads and clicks: the list's own 9.75 pt, whole rows in a
    // box cut to whole rows, every name whole, and a scroll bar, a row at a time, to the tables the
    // box cannot hold, the last one included.
    BancTabulo4 b(avecEleve());
    b.fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(b.fenetre.get()));
    QListWidget *l = b.liste();
    QCOMPARE(l->font().pointSizeF(), 9.75);
    QCOMPARE(l->pos(), QPoint(152, 136));
    QVERIFY2(l->height() <= 84, qPrintable(QString::number(l->height())));
    QCOMPARE(l->count(), 8);
    const int hauteur = l->visualItemRect(l->item(0)).height();
    QVERIFY2(hauteur >= QFontMetrics(l->font()).height(), qPrintable(QString::number(hauteur)));
    QCOMPARE(l->viewport()->height() % hauteur, 0);
    for (int i = 0; i < l->count(); ++i) {
        l->scrollToItem(l->item(i));
        const QRect ligne = l->visualItemRect(l->item(i));
        QVERIFY2(l->viewport()->rect().contains(ligne), qPrintable(l->item(i)->text()));
        const QFontMetrics mesures(l->font());
        QVERIFY(mesures.tightBoundingRect(l->item(i)->text()).height() <= ligne.height());
        QVERIFY2(mesures.horizontalAdvance(l->item(i)->text()) < ligne.width(), qPrintable(l->item(i)->text()));
    }
    QVERIFY(l->verticalScrollBar()->isVisible());
    QVERIFY(!l->horizontalScrollBar()->isVisible());
    l->scrollToItem(l->item(7));
    b.cliquerTable(9);
    QCOMPARE(b.texte(QStringLiteral("lblNombreB")), QStringLiteral("9"));
    QVERIFY(l->grab().save(QStringLiteral(TABULO_CAPTURES "/ListeTables.png")));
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

void TestTabulo4::partieJusquAuBilan_data()
{
    QTest::addColumn<int>("faux");
    QTest::addColumn<int>("duree");
    QTest::addColumn<int>("bilan");
    QTest::addColumn<bool>("bravo");
    QTest::addColumn<QByteArray>("enregistrement");
    QTest::newRow("18 justes en 61 s : 90, Bravo")
        << 2 << 61 << 90 << true << QByteArray(" 7    18    90     61   13/12/2026\r\n\r\n");
    QTest::newRow("18 justes en 80 s : 89, Fin")
        << 2 << 80 << 89 << false << QByteArray(" 7    18    89     80   13/12/2026\r\n\r\n");
    QTest::newRow("bilan négatif : jauge vide, Fin")
        << 0 << 1080 << -1 << false << QByteArray(" 7    20   -1    1080   13/12/2026\r\n\r\n");
}

void TestTabulo4::partieJusquAuBilan()
{
    QFETCH(int, faux);
    QFETCH(int, duree);
    QFETCH(int, bilan);
    QFETCH(bool, bravo);
    QFETCH(QByteArray, enregistrement);
    BancTabulo4 b(avecEleve());
    Tabulo4 &f = *b.fenetre;
    b.cliquerTable(7);
    b.cliquerJouer();

    // Playing: the table list, cmdJouer and the student entries are off.
    QVERIFY(!b.jouer()->isEnabled());
    QVERIFY(!b.liste()->isEnabled());
    QVERIFY(b.minuterie("Timer1")->isActive());
    QVERIFY(!b.visible(QStringLiteral("lblChangElev")));
    QVERIFY(b.visible(QStringLiteral("lblChoixResultat")));
    QVERIFY(!b.entree(QStringLiteral("mnuEntChoixNomElev"))->isEnabled());
    QCOMPARE(b.texte(QStringLiteral("lblNombreA")), QStringLiteral("1"));
    QStringList valeurs;
    for (int N = 1; N <= 5; ++N) {
        QVERIFY(b.bouton(N)->isEnabled());
        valeurs << b.bouton(N)->text();
    }
    QCOMPARE(valeurs, QStringList({"7", "8", "17", "14", "0"}));
    b.capture(QStringLiteral("Tabulo4-partie.png"));
    verifierDisposition(b);

    b.secondes(duree);
    for (int i = 0; i < faux; ++i) {
        b.repondre(2 + i);
        QVERIFY(!b.bouton(2 + i)->isEnabled());
        QVERIFY(b.visible(QStringLiteral("lblResultFaux")));
        QCOMPARE(b.texte(QStringLiteral("TotalRep")), QString::number(i + 1));
        QCOMPARE(b.texte(QStringLiteral("RepJ")), QStringLiteral("0"));
    }
    if (faux > 0) {
        b.capture(QStringLiteral("Tabulo4-faux.png"));
        verifierDisposition(b);
    }
    for (int i = faux; i < 19; ++i)
        b.repondre(1);
    QVERIFY(b.minuterie("Timer1")->isActive());
    QVERIFY(!QFile::exists(QStringLiteral("Zoé.txt")));
    b.repondre(1);

    QCOMPARE(b.texte(QStringLiteral("TotalRep")), QStringLiteral("20"));
    QCOMPARE(b.texte(QStringLiteral("RepJ")), QString::number(20 - faux));
    QCOMPARE(b.texte(QStringLiteral("lblBil")), QString::number(bilan));
    QCOMPARE(b.controle<QProgressBar>(QStringLiteral("ProgressBar4"))->value(), qMax(bilan, 0));
    QCOMPARE(b.controle<QProgressBar>(QStringLiteral("ProgressBar2"))->value(), 20);
    for (const char *montre : {"ProgressBar4", "lblBilan", "lblBil", "lblsur100", "lblChangElev", "lblChoixTable"})
        QVERIFY2(b.visible(QString::fromUtf8(montre)), montre);
    QVERIFY(!b.visible(QStringLiteral("lblChoixResultat")));
    QVERIFY(!b.visible(QStringLiteral("lblResultFaux")));
    QCOMPARE(b.texte(QStringLiteral("lblNombreA")), QString());
    for (int N = 1; N <= 5; ++N) {
        QVERIFY(!b.bouton(N)->isEnabled());
        QCOMPARE(b.bouton(N)->text(), QString());
    }
    QVERIFY(b.jouer()->isEnabled());
    QCOMPARE(b.jouer()->text(), QStringLiteral("&Rejouer"));
    QVERIFY(b.liste()->isEnabled());
    QVERIFY(!b.minuterie("Timer1")->isActive());
    QCOMPARE(b.minuterie("Timer2")->isActive(), bravo);
    QCOMPARE(b.minuterie("Timer3")->isActive(), !bravo);
    for (int N = 2; N <= 9; ++N)
        QVERIFY(b.entree(QStringLiteral("mnuTable%1").arg(N))->isEnabled());
    QVERIFY(b.entree(QStringLiteral("mnuEntChoixNomElev"))->isEnabled());
    QVERIFY(b.boites.messages.isEmpty());
    QCOMPARE(essais::octetsDe(QStringLiteral("Zoé.txt")), enregistrement);
    if (bravo) {
        b.capture(QStringLiteral("Tabulo4-apres-partie.png"));
        verifierDisposition(b);
    }

    // The reward or end window: opened by the first tick, closed by the
    // fourth (Bravo) or the third (Fin), its clip played once.
    // The ticks in between show it again without raising it: a dialog the
    // child opened meanwhile stays on top.
    const QString nom = bravo ? QStringLiteral("frmBravo") : QStringLiteral("frmFin");
    const int fermeture = bravo ? 4 : 3;
    CompteEvenements relevee(QEvent::ZOrderChange);
    for (int tick = 1; tick <= fermeture + 1; ++tick) {
        bravo ? f.Timer2_Timer() : f.Timer3_Timer();
        QCOMPARE(essais::fenetreVisible(nom) != nullptr, tick < fermeture);
        if (tick == 1)
            essais::fenetreVisible(nom)->installEventFilter(&relevee);
    }
    QCOMPARE(relevee.nombre, 0);
    QCOMPARE(b.sons.clips, std::vector<Clip>{bravo ? Clip::Bravo : Clip::Fin});
    QVERIFY(f.isEnabled());
}

void TestTabulo4::animationBravoEtFin()
{
    BancTabulo4 b(avecEleve());
    Tabulo4 &f = *b.fenetre;
    b.cliquerTable(3);
    b.partie(0, 10);
    f.Timer2_Timer();
    QWidget *bravo = essais::fenetreVisible(QStringLiteral("frmBravo"));
    QVERIFY(bravo);
    QVERIFY(bravo->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(bravo->findChild<QTimer *>(QStringLiteral("Timer1"))->interval(), 200);
    QCOMPARE(bravo->size(), QSize(503, 271));
    QVERIFY(f.isEnabled());
    auto *label = bravo->findChild<QLabel *>(QStringLiteral("Label1"));
    QVERIFY(!label->isVisible());
    // Blank at opening, then the frames from the edge inward, "Bravo !" last.
    auto pixel = [bravo](int x, int y) { return bravo->grab().toImage().pixelColor(x, y); };
    QCOMPARE(pixel(2, 100), QColor(Qt::white));
    QTRY_VERIFY_WITH_TIMEOUT(label->isVisible(), 3000);
    QCOMPARE(pixel(2, 100), bravo->palette().color(QPalette::WindowText));  // Ligne(0), 8 px
    QCOMPARE(pixel(18, 100), QColor(0xFF, 0, 0));                            // Ligne(1)
    QCOMPARE(pixel(34, 100), QColor(0, 0xC0, 0));                            // Ligne(2)
    QCOMPARE(pixel(82, 100), QColor(0, 0, 0));                               // Ligne(5), 3 px
    QCOMPARE(pixel(85, 100), QColor(Qt::white));
    QVERIFY(bravo->grab().save(QStringLiteral(TABULO_CAPTURES "/frmBravo.png")));
    // Shown again by the next ticks: no new opening, no new clip.
    f.Timer2_Timer();
    QCOMPARE(b.sons.clips.size(), std::size_t(1));
    QVERIFY(label->isVisible());

    // The end window, after a game scored below 90.
    b.cliquerTable(3);
    b.partie(4, 10);
    QVERIFY(!essais::fenetreVisible(QStringLiteral("frmBravo")));
    f.Timer3_Timer();
    QWidget *fin = essais::fenetreVisible(QStringLiteral("frmFin"));
    QVERIFY(fin);
    QCOMPARE(fin->size(), QSize(122, 81));
    QCOMPARE(fin->findChild<QLabel *>(QStringLiteral("lblFin"))->text(), QStringLiteral("Fin"));
    QCOMPARE(b.sons.clips, (std::vector<Clip>{Clip::Bravo, Clip::Fin}));
    QVERIFY(fin->grab().save(QStringLiteral(TABULO_CAPTURES "/frmFin.png")));
}

void TestTabulo4::etapesDuRayon()
{
    BancTabulo4 b(avecEleve());
    Tabulo4 &f = *b.fenetre;
    b.cliquerTable(2);
    b.cliquerJouer();

    // Before any click the ticks only count.
    f.Rayon_Timer();
    QCOMPARE(rayon(b, 3), magenta);

    QTest::mouseClick(b.bouton(3), Qt::LeftButton);
    f.Rayon_Timer();
    QCOMPARE(rayon(b, 3), QColor());
    f.Rayon_Timer();
    QCOMPARE(rayon(b, 3), jaune);
    f.Rayon_Timer();
    QCOMPARE(rayon(b, 3), QColor());
    QVERIFY(b.minuterie("Rayon")->isActive());
    QCOMPARE(b.texte(QStringLiteral("TotalRep")), QStringLiteral("0"));
    f.Rayon_Timer();
    // Judged wrong at the fourth tick: that line and button off, the rest unchanged.
    QCOMPARE(rayon(b, 3), QColor());
    QVERIFY(!b.bouton(3)->isEnabled());
    QVERIFY(!b.minuterie("Rayon")->isActive());
    QCOMPARE(b.texte(QStringLiteral("TotalRep")), QStringLiteral("1"));
    for (int L : {1, 2, 4, 5}) {
        QCOMPARE(rayon(b, L), magenta);
        QVERIFY(b.bouton(L)->isEnabled());
    }

    // The rays are 2 pixels wide: the horizontal one covers two rows.
    const QImage image = b.controle(QStringLiteral("ZoneJeu"))->grab().toImage();
    int epaisseur = 0;
    for (int y = 260; y < 285; ++y)
        epaisseur += image.pixelColor(420, y) == magenta ? 1 : 0;
    QCOMPARE(epaisseur, 0); // line 3 is hidden
    b.repondre(1);
    const QImage apres = b.controle(QStringLiteral("ZoneJeu"))->grab().toImage();
    for (int y = 260; y < 285; ++y)
        epaisseur += apres.pixelColor(420, y) == magenta ? 1 : 0;
    QCOMPARE(epaisseur, 2);
    QCOMPARE(b.texte(QStringLiteral("RepJ")), QStringLiteral("1"));
    for (int N = 1; N <= 5; ++N)
        QVERIFY(b.bouton(N)->isEnabled());
}

void TestTabulo4::clicSurUnAutreBoutonPendantLeRayon()
{
    BancTabulo4 b(avecEleve());
    Tabulo4 &f = *b.fenetre;
    b.cliquerTable(4);
    b.cliquerJouer();

    // Button 4 stopped after its yellow step, then button 2 clicked: only
    // button 2 is judged, and line 4 stays yellow.
    QTest::mouseClick(b.bouton(4), Qt::LeftButton);
    f.Rayon_Timer();
    f.Rayon_Timer();
    QCOMPARE(rayon(b, 4), jaune);
    QTest::mouseClick(b.bouton(2), Qt::LeftButton);
    f.Rayon_Timer();
    QCOMPARE(rayon(b, 2), QColor());
    QCOMPARE(rayon(b, 4), jaune);
    f.Rayon_Timer();
    f.Rayon_Timer();
    f.Rayon_Timer();
    QCOMPARE(b.texte(QStringLiteral("TotalRep")), QStringLiteral("1"));
    QVERIFY(!b.bouton(2)->isEnabled());
    QVERIFY(b.bouton(4)->isEnabled());

    // A second click on the same button restarts its animation: one answer.
    QTest::mouseClick(b.bouton(1), Qt::LeftButton);
    f.Rayon_Timer();
    f.Rayon_Timer();
    QTest::mouseClick(b.bouton(1), Qt::LeftButton);
    f.Rayon_Timer();
    f.Rayon_Timer();
    f.Rayon_Timer();
    QCOMPARE(b.texte(QStringLiteral("TotalRep")), QStringLiteral("1"));
    f.Rayon_Timer();
    QCOMPARE(b.texte(QStringLiteral("TotalRep")), QStringLiteral("2"));
    QCOMPARE(b.texte(QStringLiteral("RepJ")), QStringLiteral("1"));
    // The right answer shows every line without recolouring the yellow one.
    QCOMPARE(rayon(b, 2), magenta);
    QCOMPARE(rayon(b, 4), jaune);
}

void TestTabulo4::minuterieReelleDuRayon()
{
    BancTabulo4 b(avecEleve());
    b.cliquerTable(6);
    b.cliquerJouer();
    QElapsedTimer chrono;
    chrono.start();
    QTest::mouseClick(b.bouton(1), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(b.texte(QStringLiteral("RepJ")), QStringLiteral("1"), 3000);
    QVERIFY2(chrono.elapsed() >= 350, qPrintable(QString::number(chrono.elapsed())));
    QVERIFY(!b.minuterie("Rayon")->isActive());
}

void TestTabulo4::horloge_data()
{
    QTest::addColumn<int>("secondes");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("reste");
    QTest::addColumn<int>("jauge");
    QTest::newRow("59 s") << 59 << "" << "59" << 59;
    QTest::newRow("60 s") << 60 << "1" << "0" << 60;
    QTest::newRow("125 s") << 125 << "2" << "5" << 125;
    QTest::newRow("150 s : jauge pleine") << 150 << "2" << "30" << 150;
    QTest::newRow("200 s : jauge tenue à 150") << 200 << "3" << "20" << 150;
}

void TestTabulo4::horloge()
{
    QFETCH(int, secondes);
    QFETCH(QString, minutes);
    QFETCH(QString, reste);
    QFETCH(int, jauge);
    BancTabulo4 b(avecEleve());
    b.cliquerTable(9);
    b.cliquerJouer();
    QCOMPARE(b.texte(QStringLiteral("lblNbMin")), QString());
    QCOMPARE(b.texte(QStringLiteral("lblNbS")), QStringLiteral("0"));
    QCOMPARE(b.minuterie("Timer1")->timerType(), Qt::PreciseTimer);
    QCOMPARE(b.minuterie("Timer1")->interval(), 1000);
    b.secondes(secondes);
    QCOMPARE(b.texte(QStringLiteral("lblNbMin")), minutes);
    QCOMPARE(b.texte(QStringLiteral("lblNbS")), reste);
    QCOMPARE(b.controle<QProgressBar>(QStringLiteral("ProgressBar3"))->value(), jauge);
}

void TestTabulo4::sons()
{
    BancTabulo4 b(avecEleve());
    b.cliquerTable(2);
    b.cliquerJouer();

    // Sounds off: a wrong answer beeps, a right one is silent.
    b.repondre(2);
    b.repondre(1);
    QCOMPARE(b.sons.bips, 1);
    QVERIFY(b.sons.clips.empty());

    QAction *mnuSons = b.entree(QStringLiteral("mnuSons"));
    mnuSons->trigger();
    QVERIFY(mnuSons->isChecked());
    b.repondre(3);
    b.repondre(1);
    QCOMPARE(b.sons.bips, 1);
    QCOMPARE(b.sons.clips, std::vector<Clip>{Clip::BonneReponse});

    mnuSons->trigger();
    QVERIFY(!mnuSons->isChecked());
    b.repondre(4);
    b.repondre(1);
    QCOMPARE(b.sons.bips, 2);
    QCOMPARE(b.sons.clips.size(), std::size_t(1));
}

void TestTabulo4::quitter_data()
{
    QTest::addColumn<int>("maniere");
    QTest::addColumn<bool>("enJeu");
    QTest::newRow("Échap pendant une partie") << 0 << true;
    QTest::newRow("bouton Quitter pendant une partie") << 1 << true;
    QTest::newRow("menu Quitter pendant une partie") << 2 << true;
    QTest::newRow("case de fermeture pendant une partie, une table de référence ouverte et cachée") << 3 << true;
    QTest::newRow("Échap après une partie") << 0 << false;
    QTest::newRow("case de fermeture avant toute partie") << 3 << false;
}

void TestTabulo4::quitter()
{
    // Guards quitting: at once outside a game; during one, only after "Oui" in a question box
    // whose default "Non" goes back to the game, its clock still running.
    QFETCH(int, maniere);
    QFETCH(bool, enJeu);
    BancTabulo4 b(avecEleve());
    Tabulo4 &f = *b.fenetre;
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    b.cliquerTable(5);
    if (enJeu) {
        b.cliquerJouer();
        b.repondre(1);
    } else if (maniere == 0) {
        b.partie(0, 30);
        QVERIFY(QFile::remove(QStringLiteral("Zoé.txt")));
    }
    auto quitter = [&] {
        switch (maniere) {
        case 0: QTest::keyClick(b.bouton(2), Qt::Key_Escape); break;
        case 1: QTest::mouseClick(b.controle<QPushButton>(QStringLiteral("cmdQuitter")), Qt::LeftButton); break;
        case 2: b.entree(QStringLiteral("mnuQuitter"))->trigger(); break;
        case 3: f.close(); break;
        }
    };
    bool horlogePendantLaQuestion = false;
    b.boites.pendantAttente = [&](const essais::MessageAffiche &) {
        horlogePendantLaQuestion = b.minuterie("Timer1")->isActive();
    };

    quitter();
    if (enJeu) {
        // "Non", the default: the game goes on.
        QCOMPARE(b.terminaisons, 0);
        QCOMPARE(b.boites.messages.size(), 1);
        QCOMPARE(b.boites.messages[0].style, StyleMessage::Question);
        QCOMPARE(b.boites.messages[0].invite,
                 QStringLiteral("Veux-tu vraiment quitter ? La partie en cours sera perdue."));
        QVERIFY(horlogePendantLaQuestion);
        QVERIFY(b.minuterie("Timer1")->isActive());
        QVERIFY(f.isVisible());
        b.repondre(1);
        QCOMPARE(b.texte(QStringLiteral("RepJ")), QStringLiteral("2"));

        b.boites.reponses.push_back(ReponseMessage::Oui);
        quitter();
        QCOMPARE(b.boites.messages.size(), 2);
    } else {
        QVERIFY(b.boites.messages.isEmpty());
    }
    QCOMPARE(b.terminaisons, 1);
    // A game left unfinished stores nothing.
    QVERIFY(!QFile::exists(QStringLiteral("Zoé.txt")));
}

void TestTabulo4::partieFinieSousLaBoiteDeSortie()
{
    // Esc just as the 20th answer is clicked: the answer is judged while the quit question waits,
    // the game ends and is stored under it. The box that said the game would be lost goes, and
    // the child stays with the finished game, even had "Oui" been on its way.
    BancTabulo4 b(avecEleve());
    Tabulo4 &f = *b.fenetre;
    b.cliquerTable(5);
    b.cliquerJouer();
    for (int i = 0; i < 19; ++i)
        b.repondre(1);
    QTest::mouseClick(b.bouton(1), Qt::LeftButton);
    b.boites.pendantAttente = [&](const essais::MessageAffiche &) {
        for (int i = 0; i < 4; ++i)
            f.Rayon_Timer();
    };
    b.boites.reponses.push_back(ReponseMessage::Oui);
    auto *cmdQuitter = b.controle<QPushButton>(QStringLiteral("cmdQuitter"));
    cmdQuitter->click();
    QCOMPARE(b.boites.fermetures, 1);
    QCOMPARE(b.terminaisons, 0);
    QVERIFY(QFile::exists(QStringLiteral("Zoé.txt")));
    QCOMPARE(b.jouer()->text(), QStringLiteral("&Rejouer"));

    // No game runs any more: the next Esc ends the program without a question, and no box is
    // closed behind the child's back.
    b.boites.pendantAttente = nullptr;
    cmdQuitter->click();
    QCOMPARE(b.boites.messages.size(), 1);
    QCOMPARE(b.boites.fermetures, 1);
    QCOMPARE(b.terminaisons, 1);
}

void TestTabulo4::partieLueAVoixHaute()
{
    // With "Lire à voix haute" on, a game says each question, each verdict with the next question,
    // and the score: the very words a screen reader is told.
    essais::effacerReglages();
    BancTabulo4 b(avecEleve());
    b.entree(QStringLiteral("mnuLireAVoixHaute"))->trigger();
    QVERIFY(b.entree(QStringLiteral("mnuLireAVoixHaute"))->isChecked());
    b.voix.dites.clear();
    b.cliquerTable(7);
    b.cliquerJouer();
    QCOMPARE(b.voix.dites, QStringList{QStringLiteral("1 fois 7")});
    b.repondre(2);
    b.repondre(1);
    QCOMPARE(b.voix.dites, QStringList({QStringLiteral("1 fois 7"), QStringLiteral("Faux"),
                                        QStringLiteral("Juste ! 1 fois 7")}));
    for (int i = 0; i < 18; ++i)
        b.repondre(1);
    QVERIFY(b.voix.dites.last().startsWith(QStringLiteral("Juste ! Bilan : ")));
    QCOMPARE(b.voix.dites.size(), 21);
    // "Grand écran" would make a new window: out of reach during a game only.
    QVERIFY(b.entree(QStringLiteral("mnuGrandEcran"))->isEnabled());
    b.cliquerJouer();
    QVERIFY(!b.entree(QStringLiteral("mnuGrandEcran"))->isEnabled());
    essais::effacerReglages();
}

void TestTabulo4::echelleChoisiePourLaPlusGrandeFenetre()
{
    // The scale of the whole program is chosen for its largest window, the child's progress: a
    // window larger than that would not fit the screen at the chosen scale.
    BancTabulo4 b(avecEleve());
    const QSize plusGrande = Tabulo4::plusGrandeFenetre();
    QVERIFY(Tabulo4::tailleAttendue().width() <= plusGrande.width());
    frmProgression fenetre(*b.fenetre);
    fenetre.afficher();
    QWidget *progression = fenetre.widget();
    QVERIFY(progression);
    QVERIFY2(progression->width() <= plusGrande.width() && progression->height() <= plusGrande.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(progression->width()).arg(progression->height())));
    QVERIFY2(progression->height() * 10 >= plusGrande.height() * 9, "the largest window is the one the scale is for");
    fenetre.masquer();
}

void TestTabulo4::nouvellePartieAvantLaFenetreDeFin()
{
    BancTabulo4 b(avecEleve());
    b.cliquerTable(8);
    b.partie(0, 20);
    QVERIFY(b.minuterie("Timer2")->isActive());
    // "&Rejouer" within the first second: the timer stops before its first tick.
    b.cliquerJouer();
    QVERIFY(!b.minuterie("Timer2")->isActive());
    QTest::qWait(1300);
    QVERIFY(!essais::fenetreVisible(QStringLiteral("frmBravo")));
    QVERIFY(b.sons.clips.empty());
}

void TestTabulo4::nouvellePartieFermeLaFenetreAffichee()
{
    BancTabulo4 b(avecEleve());
    b.cliquerTable(8);
    b.partie(0, 20);
    b.fenetre->Timer2_Timer();
    QVERIFY(essais::fenetreVisible(QStringLiteral("frmBravo")));
    b.cliquerJouer();
    QVERIFY(!essais::fenetreVisible(QStringLiteral("frmBravo")));

    b.partie(4, 20);
    b.fenetre->Timer3_Timer();
    QVERIFY(essais::fenetreVisible(QStringLiteral("frmFin")));
    b.cliquerTable(8);
    b.cliquerJouer();
    QVERIFY(!essais::fenetreVisible(QStringLiteral("frmFin")));
}

void TestTabulo4::resultatNonEnregistre_data()
{
    QTest::addColumn<QString>("joueur");
    QTest::addColumn<bool>("dossierFaits"); // a folder stands where the facts file would go
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("fichiers"); // the files afterwards

    const QStringList rien = {QStringLiteral("CLASSES.txt"), QStringLiteral("DEFAUT.txt")};
    const QString lesDeux = QStringLiteral("Le résultat de la partie et ses réponses n'ont pas pu être enregistrés.");
    QTest::newRow("a name that cannot be a file name") << QStringLiteral("a/b") << false << lesDeux << rien;
    QTest::newRow("a name whose results would land in the class register")
        << QStringLiteral("classes") << false << lesDeux << rien;
    QTest::newRow("a name whose results would land in another student's facts")
        << QStringLiteral("Zoé.faits") << false << lesDeux << rien;
    QTest::newRow("the facts file cannot be written: the result line is stored")
        << QStringLiteral("Zoé") << true << QStringLiteral("Les réponses de la partie n'ont pas pu être enregistrées.")
        << rien + QStringList{QStringLiteral("Zoé.txt")};
}

void TestTabulo4::resultatNonEnregistre()
{
    // Guards a game whose files cannot be written: the whole end of the game
    // runs, then one Erreur box says what was lost, and no other file is
    // touched.
    QFETCH(QString, joueur);
    QFETCH(bool, dossierFaits);
    QFETCH(QString, message);
    QFETCH(QStringList, fichiers);
    QVERIFY(essais::ecrireOctets(QStringLiteral("CLASSES.txt"), "CM1\r\n"));
    if (dossierFaits)
        QVERIFY(QDir().mkdir(QStringLiteral("Zoé.faits.txt")));
    BancTabulo4 b(avecEleve());
    b.cliquerTable(3);
    // Only a damaged register could hold such a name.
    b.fenetre->setNomEleve(joueur);
    QString legendeJouer;
    bool bilanVisible = false;
    b.boites.pendantAttente = [&](const essais::MessageAffiche &) {
        legendeJouer = b.jouer()->text();
        bilanVisible = b.visible(QStringLiteral("lblBil"));
    };
    b.partie(0, 20);
    QCOMPARE(b.boites.messages.size(), 1);
    QCOMPARE(b.boites.messages[0].style, StyleMessage::Erreur);
    QCOMPARE(b.boites.messages[0].titre, QStringLiteral("Erreur"));
    QCOMPARE(b.boites.messages[0].invite, message);
    // The whole end of the game had run when the box came up.
    QCOMPARE(legendeJouer, QStringLiteral("&Rejouer"));
    QVERIFY(bilanVisible);
    QVERIFY(b.minuterie("Timer2")->isActive());
    QCOMPARE(QDir().entryList(QDir::Files), fichiers);
    QFile classes(QStringLiteral("CLASSES.txt"));
    QVERIFY(classes.open(QIODevice::ReadOnly));
    QCOMPARE(classes.readAll(), QByteArray("CM1\r\n"));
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
