// The class and student dialogs as a child meets them: opened from the real
// main window's "&Elèves" menu in an empty working folder, typed into and
// clicked. Guards their layout and keyboard, the Ajouter and OK rules, the
// sorted list, the register read at opening and rewritten only at a
// successful OK, merged with what another PC changed meanwhile, and what
// each dialog does to the main window.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QTimer>
#include <memory>

#include "BancTabulo4.h"
#include "FichiersDonnees.h"
#include "Style.h"

using namespace tabulo;
using namespace tabulo::essais;

namespace {

const QString interdit =
    QStringLiteral("Ce nom ne peut pas être utilisé : il contient un caractère interdit (\\ / : * ? \" < > |).");

// Two other classes of the folder: a name they list shares its results file.
void autresClasses()
{
    QVERIFY(ecrireOctets(fichiers::registreEleves(QStringLiteral("CM2")), lignesCRLF({"Léa", "Léo Marin", "Paul"})));
    QVERIFY(ecrireOctets(fichiers::registreEleves(QStringLiteral("CE1")), lignesCRLF({"LÉA"})));
}

// The refusal at Ajouter of a name another class lists, to the child.
QString homonyme(const QString &nom, const QString &classes)
{
    return QStringLiteral("Il y a déjà un élève « %1 » dans %2 : tes résultats et les siens seraient mélangés. "
                          "Ajoute l'initiale de ton nom de famille, par exemple « %1 B. ».")
        .arg(nom, classes);
}

// The refusal at OK of a name already listed here and in another class:
// only the teacher can set the two apart.
QString homonymeListe(const QString &nom, const QString &classes)
{
    return QStringLiteral("Ton nom « %1 » est aussi dans la liste de %2 : tes résultats et ceux de l'autre élève "
                          "seraient mélangés. Demande à ton enseignant de corriger l'un des deux noms.")
        .arg(nom, classes);
}

// Real key presses, accented letters included (QTest::keyClicks takes ASCII
// only).
void taper(QWidget *widget, const QString &texte)
{
    for (const QChar c : texte) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

QStringList textesDe(const QListWidget *liste)
{
    QStringList textes;
    for (int i = 0; i < liste->count(); ++i)
        textes << liste->item(i)->text();
    return textes;
}

OptionsBanc affichee()
{
    OptionsBanc options;
    options.afficher = true;
    return options;
}

// The real main window, shown, and the two dialogs it opens.
struct Banc : BancTabulo4
{
    Banc() : BancTabulo4(affichee()) {}

    Tabulo4 *principale() const { return fenetre.get(); }
    void menuClasses() { cliquerMenu(QStringLiteral("mnuEntChoixClasse")); }
    void menuEleves() { cliquerMenu(QStringLiteral("mnuEntChoixNomElev")); }
    void ouvrir(bool classe)
    {
        classe ? menuClasses() : menuEleves();
        // Activation arrives through the event loop; qWaitForWindowActive()
        // would already count the main window's focus, as transient parent.
        if (!dialogue(classe)
            || !QTest::qWaitFor([this, classe] { return QApplication::activeWindow() == dialogue(classe); }))
            qFatal("dialog not active");
    }

    // The dialog on screen, found as the window system would.
    QWidget *dialogue(bool classe) const
    {
        return fenetreVisible(classe ? QStringLiteral("frmEntreeChoixClasse") : QStringLiteral("frmEntChoixNomElev"));
    }
    QLineEdit *saisie(bool classe) const { return dialogue(classe)->findChild<QLineEdit *>(); }
    QListWidget *liste(bool classe) const { return dialogue(classe)->findChild<QListWidget *>(); }
    QPushButton *bouton(bool classe, const char *nom) const
    {
        return dialogue(classe)->findChild<QPushButton *>(QLatin1String(nom));
    }
    QPushButton *nouveau(bool classe) const { return bouton(classe, classe ? "cmdNouvelle" : "cmdNouveau"); }
    void ajouter(bool classe) { QTest::mouseClick(bouton(classe, "cmdAjouter"), Qt::LeftButton); }
    void ok(bool classe) { QTest::mouseClick(bouton(classe, "cmdOK"), Qt::LeftButton); }
    void cliquerNom(bool classe, const QString &nom)
    {
        QListWidget *l = liste(classe);
        const auto trouves = l->findItems(nom, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY2(!trouves.isEmpty(), qPrintable(nom));
        l->scrollToItem(trouves.first());
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(trouves.first()).center());
    }
    // Menu entry, typing, Ajouter, a click on the name, OK.
    void choisir(bool classe, const QString &nom)
    {
        ouvrir(classe);
        QVERIFY(dialogue(classe));
        taper(saisie(classe), nom);
        ajouter(classe);
        cliquerNom(classe, nom);
        ok(classe);
        QVERIFY(!dialogue(classe));
    }

    QStringList messages() const
    {
        QStringList textes;
        for (const MessageAffiche &m : boites.messages) {
            if (m.style != StyleMessage::Erreur || m.titre != QLatin1String("Erreur"))
                textes << QStringLiteral("<not an Erreur box>");
            textes << m.invite;
        }
        return textes;
    }

    // A whole game of right answers on table N.
    void partieSurLaTable(int N)
    {
        cliquerTable(N);
        partie(0, 0);
    }
};

QString fichierDe(bool classe)
{
    return classe ? fichiers::fichierClasses : fichiers::registreEleves(QStringLiteral("CM1"));
}

} // namespace

class TestDialoguesRegistres : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DossierDeTravail> m_dossier;
    std::unique_ptr<Banc> m_banc;

    // The student dialog needs a chosen class: CM1, chosen through the class
    // dialog, whose own message list is then forgotten.
    Banc &banc(bool classe)
    {
        if (!classe && m_banc->texte(QStringLiteral("lblClasse")).isEmpty()) {
            m_banc->choisir(true, QStringLiteral("CM1"));
            m_banc->boites.messages.clear();
        }
        return *m_banc;
    }

private Q_SLOTS:
    void init()
    {
        m_dossier = std::make_unique<DossierDeTravail>();
        m_banc = std::make_unique<Banc>();
    }
    void cleanup()
    {
        m_banc.reset();
        m_dossier.reset();
    }

    void miseEnPage_data()
    {
        QTest::addColumn<bool>("classe");
        QTest::addColumn<QStringList>("textes"); // "control|text": what the child reads
        QTest::newRow("classes") << true << QStringList{
            "Label1|Si le nom de la classe n'est pas dans la liste, cliquez sur le bouton Nouvelle classe;  tapez "
            "le nom de la classe dans la case vide ; cliquez ensuite sur Ajouter.",
            "Label3|Cliquez ici sur  le nom de la classe ; au besoin, faites défiler la liste en utilisant les "
            "flèches.",
            "Label4|Cliquez enfin sur OK.",
            "cmdNouvelle|&Nouvelle classe",
            "cmdAjouter|&Ajouter",
            "cmdOK|&OK",
        };
        QTest::newRow("élèves") << false << QStringList{
            "Label2|Si tu es un nouvel élève, clique sur le bouton Nouveau ;  tape ton prénom et ton nom de famille "
            "dans la case vide ; clique ensuite sur Ajouter.",
            "Label3|Clique ici sur ton nom. Au besoin, fais défiler la liste en utilisant les flèches.",
            "Label4|Clique enfin sur OK.",
            "cmdNouveau|&Nouveau",
            "cmdAjouter|&Ajouter",
            "cmdOK|&OK",
        };
    }
    void miseEnPage()
    {
        // Guards what the child reads and how it is laid out: every control
        // inside the window, none over another, every sentence whole in its
        // label and every caption within its button; Times New Roman 12,
        // the labels bold.
        QFETCH(bool, classe);
        QFETCH(QStringList, textes);
        Banc &b = banc(classe);
        b.ouvrir(classe);
        QWidget *w = b.dialogue(classe);
        const QStringList defauts = defautsDeDisposition(w);
        QVERIFY2(defauts.isEmpty(), qPrintable(defauts.join(QStringLiteral("; "))));
        for (const QString &ligne : textes) {
            const QString nom = ligne.section(u'|', 0, 0);
            const QString texte = ligne.section(u'|', 1);
            QWidget *controle = w->findChild<QWidget *>(nom);
            QVERIFY2(controle, qPrintable(nom));
            if (auto *etiquette = qobject_cast<QLabel *>(controle)) {
                QCOMPARE(etiquette->text(), texte);
                QVERIFY(etiquette->font().bold());
            } else {
                QCOMPARE(static_cast<QPushButton *>(controle)->text(), texte);
                QVERIFY(!controle->font().bold());
            }
            QCOMPARE(controle->font().family(), QStringLiteral("Liberation Serif"));
            QCOMPARE(controle->font().pointSize(), 12);
        }
        QCOMPARE(b.saisie(classe)->font().family(), QStringLiteral("Liberation Serif"));
        QVERIFY(!b.saisie(classe)->font().bold());
    }

    void fenetre_data()
    {
        QTest::addColumn<bool>("classe");
        QTest::newRow("classes") << true;
        QTest::newRow("élèves") << false;
    }
    void fenetre()
    {
        // Guards the window: title, size, colour, no close box, the class
        // dialog kept out of the task bar, focus in Combo1, tab order,
        // Nouvelle/Nouveau as default button, the main window disabled.
        QFETCH(bool, classe);
        Banc &b = banc(classe);
        b.ouvrir(classe);
        QWidget *w = b.dialogue(classe);
        QVERIFY(w);
        QVERIFY(!b.principale()->isEnabled());
        QCOMPARE(w->windowTitle(), classe ? QStringLiteral("Entrée et choix de la classe")
                                          : QStringLiteral("Entrée et choix des élèves     CM1"));
        QCOMPARE(w->size(), classe ? QSize(twips(6210), twips(4095)) : QSize(twips(6255), twips(4020)));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        const Qt::WindowFlags drapeaux = w->windowFlags();
        QVERIFY(drapeaux & Qt::CustomizeWindowHint);
        QVERIFY(!(drapeaux & Qt::WindowCloseButtonHint));
        QVERIFY(!(drapeaux & Qt::WindowMinMaxButtonsHint));
        QCOMPARE(drapeaux & Qt::WindowType_Mask, classe ? Qt::Tool : Qt::Dialog);
        QCOMPARE(w->palette().color(QPalette::Window), classe ? QColor(0x00, 0xFF, 0x00) : QColor(0xC0, 0xFF, 0xC0));
        QCOMPARE(w->focusWidget(), b.saisie(classe));
        QVERIFY(b.nouveau(classe)->isDefault());

        // The tab order: the focus chain, keeping what Tab can reach.
        QStringList ordre;
        QWidget *suivant = b.saisie(classe);
        do {
            if ((suivant->focusPolicy() & Qt::TabFocus) && suivant->isVisibleTo(w))
                ordre << (suivant == b.saisie(classe) ? QStringLiteral("Combo1") : suivant->objectName());
            suivant = suivant->nextInFocusChain();
        } while (suivant != b.saisie(classe));
        QCOMPARE(ordre, classe ? QStringList({"Combo1", "cmdNouvelle", "cmdAjouter", "cmdOK"})
                               : QStringList({"Combo1", "cmdAjouter", "cmdOK", "cmdNouveau"}));
    }

    void nomsLongs()
    {
        // Guards long names in the list: each shown in its row without a horizontal scroll bar,
        // no two different names drawn alike (the rows' pictures differ), a cut name whole in its
        // row's tooltip, and the items still the whole names for the keyboard and a click.
        const QStringList noms{
            QStringLiteral("Jean-Baptiste Alexandre Martin-Durand de Rochefort-sur-Loire"),
            QStringLiteral("Jean-Baptiste Alexandre Marty-Durand de Rochefort-sur-Loire"),
            QStringLiteral("Marie-Charlotte Anne-Sophie Dupont-Lefebvre"),
            QStringLiteral("Marie-Charlotte Anne-Sophie Dupont-Lefèvre"),
            QStringLiteral("Marie-Charlotte Dupont-Lefèvre"),
            QStringLiteral("Zoé"),
        };
        QVERIFY(ecrireOctets(fichierDe(false), lignesCRLF(noms)));
        Banc &b = banc(false);
        b.ouvrir(false);
        auto *liste = b.dialogue(false)->findChild<QListWidget *>();
        QCOMPARE(textesDe(liste), noms);
        QVERIFY(!liste->horizontalScrollBar()->isVisible());

        const QImage image = liste->viewport()->grab().toImage();
        QList<QImage> lignes;
        for (int i = 0; i < liste->count(); ++i) {
            const QRect r = liste->visualItemRect(liste->item(i));
            QVERIFY(liste->viewport()->rect().contains(r));
            lignes << image.copy(r);
        }
        for (int i = 0; i < lignes.size(); ++i)
            for (int j = i + 1; j < lignes.size(); ++j)
                QVERIFY2(lignes[i] != lignes[j], qPrintable(noms[i] + QStringLiteral(" / ") + noms[j]));

        auto bulle = [liste](int i) {
            QToolTip::hideText();
            const QPoint ici = liste->visualItemRect(liste->item(i)).center();
            QHelpEvent evenement(QEvent::ToolTip, ici, liste->viewport()->mapToGlobal(ici));
            QApplication::sendEvent(liste->viewport(), &evenement);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(bulle(0), noms[0]);
        QCOMPARE(bulle(1), noms[1]);
        QCOMPARE(bulle(5), liste->toolTip());
        QVERIFY(liste->grab().save(QStringLiteral(TABULO_CAPTURES "/noms-longs.png")));

        b.cliquerNom(false, noms[1]);
        QCOMPARE(b.saisie(false)->text(), noms[1]);
    }

    void premiereUtilisation()
    {
        // Guards the first use in an empty folder: each register holds
        // exactly the one name chosen and CR LF; the class OK leaves the
        // student to choose, the student OK opens the table list.
        Banc &b = *m_banc;
        b.menuClasses();
        QCOMPARE(b.liste(true)->count(), 0);
        taper(b.saisie(true), QStringLiteral("CM1"));
        b.ajouter(true);
        QCOMPARE(b.saisie(true)->text(), QString());
        QCOMPARE(octetsDe(fichiers::fichierClasses), QByteArray("<absent>"));
        b.cliquerNom(true, QStringLiteral("CM1"));
        QCOMPARE(b.saisie(true)->text(), QStringLiteral("CM1"));
        b.ok(true);
        QVERIFY(!b.dialogue(true));
        QCOMPARE(octetsDe(fichiers::fichierClasses), QByteArray("CM1\r\n"));
        QVERIFY(b.principale()->isEnabled());
        QCOMPARE(b.texte(QStringLiteral("lblClasse")), QStringLiteral("CM1"));
        QCOMPARE(b.texte(QStringLiteral("lblNomEleve")), QString());
        QVERIFY(!b.controle(QStringLiteral("ListeTables"))->isEnabled());
        QVERIFY(!b.visible(QStringLiteral("lblChoixTable")));
        QVERIFY(!b.entree(QStringLiteral("mnuLectResultElevChoisi"))->isEnabled());

        b.choisir(false, QStringLiteral("Élève A"));
        QCOMPARE(octetsDe(QStringLiteral("ELEVESCM1.txt")), QByteArray("\xC9l\xE8ve A\r\n"));
        QVERIFY(b.principale()->isEnabled());
        QCOMPARE(b.texte(QStringLiteral("lblNomEleve")), QStringLiteral("Élève A"));
        QCOMPARE(b.principale()->nomEleve(), QStringLiteral("Élève A"));
        QVERIFY(b.controle(QStringLiteral("ListeTables"))->isEnabled());
        QVERIFY(b.visible(QStringLiteral("lblChoixTable")));
        QVERIFY(!b.entree(QStringLiteral("mnuLectResultElevChoisi"))->isEnabled());
        QCOMPARE(b.messages(), QStringList());
    }

    void clavier_data()
    {
        QTest::addColumn<bool>("classe");
        QTest::newRow("classes") << true;
        QTest::newRow("élèves") << false;
    }
    void clavier()
    {
        // Guards the keyboard: Enter presses Nouvelle/Nouveau (empties the
        // box, adds nothing), Esc presses OK (its error when nothing is
        // chosen), arrow keys in the box move through the list, and Enter
        // on a focused button presses that button.
        QFETCH(bool, classe);
        QVERIFY(ecrireOctets(fichierDe(classe), lignesCRLF({QStringLiteral("A1"), QStringLiteral("B2")})));
        Banc &b = banc(classe);
        b.ouvrir(classe);
        taper(b.saisie(classe), QStringLiteral("Z9"));
        QTest::keyClick(b.saisie(classe), Qt::Key_Return);
        QCOMPARE(b.saisie(classe)->text(), QString());
        QCOMPARE(textesDe(b.liste(classe)), QStringList({"A1", "B2"}));
        QVERIFY(b.saisie(classe)->hasFocus());

        QTest::keyClick(b.saisie(classe), Qt::Key_Escape);
        QCOMPARE(b.messages(), QStringList(classe ? QStringLiteral("Tu n'as pas cliqué sur le nom de ta classe !")
                                                  : QStringLiteral("Tu n'as pas cliqué sur ton nom !")));
        QVERIFY(b.dialogue(classe));

        QTest::keyClick(b.saisie(classe), Qt::Key_Down);
        QCOMPARE(b.saisie(classe)->text(), QStringLiteral("A1"));
        QTest::keyClick(b.saisie(classe), Qt::Key_Down);
        QCOMPARE(b.saisie(classe)->text(), QStringLiteral("B2"));
        QTest::keyClick(b.saisie(classe), Qt::Key_Up);
        QCOMPARE(b.saisie(classe)->text(), QStringLiteral("A1"));

        // Enter while cmdOK has the focus presses cmdOK, not Nouvelle.
        b.saisie(classe)->setText(QStringLiteral("B2"));
        b.bouton(classe, "cmdOK")->setFocus();
        QTest::keyClick(b.bouton(classe, "cmdOK"), Qt::Key_Return);
        QVERIFY(!b.dialogue(classe));
        QCOMPARE(octetsDe(fichierDe(classe)), QByteArray("A1\r\nB2\r\n"));
    }

    void ajouter_data()
    {
        QTest::addColumn<bool>("classe");
        QTest::addColumn<QStringList>("registre");
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("liste");
        const QString dejaClasse = QStringLiteral("Le nom de ta classe est déjà dans la liste !");
        const QString dejaEleve = QStringLiteral("Ton nom est déjà dans la liste !");
        QTest::newRow("classes: exact duplicate refused") << true << QStringList{"CM1"} << "CM1" << dejaClasse
                                                          << QStringList{"CM1"};
        QTest::newRow("classes: other case accepted, next to it")
            << true << QStringList{"CM1", "CE2"} << "cm1" << "" << QStringList{"CE2", "cm1", "CM1"};
        QTest::newRow("classes: empty") << true << QStringList{"CM1"} << ""
                                        << "Tu n'as pas tapé le nom de ta classe dans la case Nouvelle classe !"
                                        << QStringList{"CM1"};
        QTest::newRow("classes: empty line in register counts as a duplicate")
            << true << QStringList{"CM1", "", "CE2"} << "" << dejaClasse << QStringList{"", "CE2", "CM1"};
        QTest::newRow("classes: blanks count") << true << QStringList{"CM1"} << "CM1 " << ""
                                               << QStringList{"CM1", "CM1 "};
        QTest::newRow("classes: refused name") << true << QStringList{"CM1"} << "CM1/CM2" << interdit
                                               << QStringList{"CM1"};
        QTest::newRow("élèves: exact duplicate refused") << false << QStringList{"Élève A"} << "Élève A" << dejaEleve
                                                         << QStringList{"Élève A"};
        QTest::newRow("élèves: empty") << false << QStringList{"Léa"} << ""
                                       << "Tu n'as pas tapé ton nom dans la case Nouveau !" << QStringList{"Léa"};
        QTest::newRow("élèves: empty line in register counts as a duplicate")
            << false << QStringList{"Léa", ""} << "" << dejaEleve << QStringList{"", "Léa"};
        QTest::newRow("élèves: accent sorts next to its letter")
            << false << QStringList{"Eva", "Zoé", "Adam"} << "Émile" << ""
            << QStringList{"Adam", "Émile", "Eva", "Zoé"};
        QTest::newRow("élèves: duplicate test comes before the validator")
            << false << QStringList{"Léo|Max"} << "Léo|Max" << dejaEleve << QStringList{"Léo|Max"};
        QTest::newRow("élèves: a name another class lists")
            << false << QStringList{"Zoé"} << "Paul" << homonyme("Paul", "la classe CM2") << QStringList{"Zoé"};
        QTest::newRow("élèves: two other classes list it, letter case aside")
            << false << QStringList{} << "léa" << homonyme("léa", "les classes CE1 et CM2") << QStringList{};
        QTest::newRow("élèves: the same name but for letter case")
            << false << QStringList{"Zoé"} << "ZOÉ" << dejaEleve << QStringList{"Zoé"};
        QTest::newRow("élèves: a name with a surname is offered no initial")
            << false << QStringList{"Zoé"} << "Léo Marin"
            << "Il y a déjà un élève « Léo Marin » dans la classe CM2 : tes résultats et les siens seraient "
               "mélangés. Demande à ton enseignant comment écrire ton nom."
            << QStringList{"Zoé"};
        QTest::newRow("élèves: with an initial it is another child")
            << false << QStringList{"Zoé"} << "Léa B." << "" << QStringList{"Léa B.", "Zoé"};
        QTest::newRow("élèves: a name in its own class only is a duplicate, no more")
            << false << QStringList{"Léa"} << "Léa" << dejaEleve << QStringList{"Léa"};
        QTest::newRow("classes: another class's student name is no class name")
            << true << QStringList{"CM1"} << "Paul" << "" << QStringList{"CM1", "Paul"};
    }
    void ajouter()
    {
        // Guards Ajouter: duplicate test, then empty test, then the name
        // validator; the texts; the sorted place of an added name; the box
        // always emptied; nothing written.
        QFETCH(bool, classe);
        QFETCH(QStringList, registre);
        QFETCH(QString, tape);
        QFETCH(QString, message);
        QFETCH(QStringList, liste);
        autresClasses();
        const QByteArray avant = lignesCRLF(registre);
        QVERIFY(ecrireOctets(fichierDe(classe), avant));
        Banc &b = banc(classe);
        const QByteArray avantClasses = octetsDe(fichiers::fichierClasses);
        b.ouvrir(classe);
        taper(b.saisie(classe), tape);
        b.ajouter(classe);
        QCOMPARE(b.messages(), message.isEmpty() ? QStringList() : QStringList(message));
        QCOMPARE(textesDe(b.liste(classe)), liste);
        QCOMPARE(b.saisie(classe)->text(), QString());
        QCOMPARE(octetsDe(fichierDe(classe)), avant);
        QCOMPARE(octetsDe(fichiers::fichierClasses), avantClasses);
    }

    void nomsRefuses_data()
    {
        QTest::addColumn<bool>("classe");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("raison");
        const QString caractere = QStringLiteral("il contient un caractère interdit (\\ / : * ? \" < > |).");
        const QString reserve = QStringLiteral("l'ordinateur le garde pour lui-même.");
        const QString remplacerait = QStringLiteral("il remplacerait un fichier du programme.");
        for (const QString &nom : {QStringLiteral("CM1/CM2"), QStringLiteral("a\\b"), QStringLiteral("C:"),
                                   QStringLiteral("*"), QStringLiteral("Qui ?"), QStringLiteral("\"Léo\""),
                                   QStringLiteral("<Léo>"), QStringLiteral("A|B")}) {
            QTest::newRow(qPrintable(QStringLiteral("classes: ") + nom)) << true << nom << caractere;
            QTest::newRow(qPrintable(QStringLiteral("élèves: ") + nom)) << false << nom << caractere;
        }
        QTest::newRow("classes: device name") << true << "PRN" << reserve;
        QTest::newRow("classes: too long for its register") << true << QString(250, u'a') << "il est trop long.";
        QTest::newRow("élèves: device name") << false << "CON" << reserve;
        QTest::newRow("élèves: device name with extension") << false << "nul.txt" << reserve;
        QTest::newRow("élèves: dot dot") << false << ".." << reserve;
        QTest::newRow("élèves: not in the code page")
            << false << "Łucja" << "il contient un caractère que le programme ne sait pas enregistrer.";
        QTest::newRow("élèves: invisible character") << false << QStringLiteral("Léo\tB")
                                                     << "il contient un caractère invisible.";
        QTest::newRow("élèves: would be the class register") << false << "CLASSES" << remplacerait;
        QTest::newRow("élèves: would be a student register")
            << false << "ELEVESCM1"
            << "il commence par « ELEVES », comme les fichiers qui gardent la liste des élèves de chaque classe.";
        QTest::newRow("élèves: would be the default-student file") << false << "defaut" << remplacerait;
        QTest::newRow("élèves: too long") << false << QString(300, u'a') << "il est trop long.";
    }
    void nomsRefuses()
    {
        // Guards the names that cannot become file names: Ajouter shows an
        // Erreur box that tells why, adds nothing and empties the box.
        QFETCH(bool, classe);
        QFETCH(QString, nom);
        QFETCH(QString, raison);
        Banc &b = banc(classe);
        b.ouvrir(classe);
        b.saisie(classe)->setText(nom);
        b.ajouter(classe);
        QCOMPARE(b.messages(), QStringList(QStringLiteral("Ce nom ne peut pas être utilisé : ") + raison));
        QCOMPARE(b.liste(classe)->count(), 0);
        QCOMPARE(b.saisie(classe)->text(), QString());
    }

    void ok_data()
    {
        QTest::addColumn<bool>("classe");
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("message");
        QTest::newRow("classes: empty") << true << "" << "Tu n'as pas cliqué sur le nom de ta classe !";
        QTest::newRow("classes: never added")
            << true << "CE2" << "Tu n'as pas cliqué sur Ajouter ; le nom de ta classe n'est pas dans la liste !";
        QTest::newRow("classes: other case is another name")
            << true << "cm1" << "Tu n'as pas cliqué sur Ajouter ; le nom de ta classe n'est pas dans la liste !";
        QTest::newRow("classes: name edited by hand that cannot be a file") << true << "CM1/2" << interdit;
        QTest::newRow("élèves: empty") << false << "" << "Tu n'as pas cliqué sur ton nom !";
        QTest::newRow("élèves: never added")
            << false << "Léo" << "Tu n'as pas cliqué sur Ajouter ; ton nom n'est pas dans la liste !";
        QTest::newRow("élèves: name edited by hand that cannot be a file") << false << "CM1/2" << interdit;
        QTest::newRow("élèves: name edited by hand that another class lists")
            << false << "Paul" << homonymeListe("Paul", "la classe CM2");
    }
    void ok()
    {
        // Guards OK's refusals: the message, the dialog left open with its
        // edit text, the main window still disabled, nothing written.
        QFETCH(bool, classe);
        QFETCH(QString, tape);
        QFETCH(QString, message);
        autresClasses();
        const QByteArray avant = lignesCRLF({QStringLiteral("CM1"), QStringLiteral("CM1/2"), QStringLiteral("Paul"),
                                             QStringLiteral("Zoé")});
        Banc &b = banc(classe);
        QVERIFY(ecrireOctets(fichierDe(classe), avant));
        b.ouvrir(classe);
        taper(b.saisie(classe), tape);
        b.ok(classe);
        QCOMPARE(b.messages(), QStringList(message));
        QVERIFY(b.dialogue(classe));
        QCOMPARE(b.saisie(classe)->text(), tape);
        QVERIFY(!b.principale()->isEnabled());
        QCOMPARE(octetsDe(fichierDe(classe)), avant);
        QCOMPARE(b.texte(classe ? QStringLiteral("lblClasse") : QStringLiteral("lblNomEleve")), QString());
    }

    void classeSansEleve_data()
    {
        QTest::addColumn<QString>("sortie");
        QTest::newRow("OK") << "OK";
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("close box") << "close";
    }
    void classeSansEleve()
    {
        // A class that lists no one: the student dialog is left without a
        // name, no student chosen, nothing written.
        QFETCH(QString, sortie);
        Banc &b = banc(false);
        b.ouvrir(false);
        QCOMPARE(b.liste(false)->count(), 0);
        if (sortie == u"OK")
            b.ok(false);
        else if (sortie == u"Esc")
            QTest::keyClick(b.saisie(false), Qt::Key_Escape);
        else
            b.dialogue(false)->close();
        QVERIFY(!b.dialogue(false));
        QCOMPARE(b.messages(), QStringList());
        QVERIFY(b.principale()->isEnabled());
        QCOMPARE(b.texte(QStringLiteral("lblNomEleve")), QString());
        QCOMPARE(b.texte(QStringLiteral("lblClasse")), QStringLiteral("CM1"));
        QVERIFY(!QFileInfo::exists(fichierDe(false)));

        // Once a name is added, OK asks for it as before.
        b.ouvrir(false);
        taper(b.saisie(false), QStringLiteral("Zoé"));
        b.ajouter(false);
        b.ok(false);
        QCOMPARE(b.messages(), QStringList(QStringLiteral("Tu n'as pas cliqué sur ton nom !")));
        QVERIFY(b.dialogue(false));
    }

    void fusionAuOK_data()
    {
        QTest::addColumn<bool>("classe");
        QTest::addColumn<QStringList>("ouverture");
        QTest::addColumn<QString>("ajoute");
        QTest::addColumn<QString>("choisi");
        QTest::addColumn<QStringList>("autrePoste");
        QTest::addColumn<QStringList>("ecrit");
        const QStringList ancien{QStringLiteral("Ancien")};
        for (const bool classe : {true, false}) {
            const QString sorte = classe ? QStringLiteral("classes: ") : QStringLiteral("élèves: ");
            const auto ligne = [&](const char *nom) -> QTestData & {
                return QTest::newRow(qPrintable(sorte + QLatin1String(nom)));
            };
            ligne("another PC added another name")
                << classe << ancien << "Léa" << "Léa" << QStringList{"Ancien", "Noé"}
                << QStringList{"Ancien", "Léa", "Noé"};
            ligne("another PC added the same name")
                << classe << ancien << "Léa" << "Ancien" << QStringList{"Ancien", "Léa"}
                << QStringList{"Ancien", "Léa"};
            ligne("another PC deleted a name: it stays deleted, the chosen one is listed")
                << classe << QStringList{"Ancien", "Max", "Zoé"} << "" << "Zoé" << QStringList{"Max"}
                << QStringList{"Max", "Zoé"};
            ligne("another PC deleted the register")
                << classe << ancien << "Léa" << "Léa" << QStringList{} << QStringList{"Léa"};
        }
    }
    void fusionAuOK()
    {
        // Guards OK on a register another PC changed while the dialog was
        // open: what is on disk then, plus this dialog's additions and the
        // chosen name, each once, in order; nothing the other PC did undone.
        QFETCH(bool, classe);
        QFETCH(QStringList, ouverture);
        QFETCH(QString, ajoute);
        QFETCH(QString, choisi);
        QFETCH(QStringList, autrePoste);
        QFETCH(QStringList, ecrit);
        Banc &b = banc(classe);
        QVERIFY(ecrireOctets(fichierDe(classe), lignesCRLF(ouverture)));
        b.ouvrir(classe);
        if (!ajoute.isEmpty()) {
            taper(b.saisie(classe), ajoute);
            b.ajouter(classe);
        }
        if (autrePoste.isEmpty())
            QVERIFY(QFile::remove(fichierDe(classe)));
        else
            QVERIFY(ecrireOctets(fichierDe(classe), lignesCRLF(autrePoste)));
        b.cliquerNom(classe, choisi);
        b.ok(classe);
        QCOMPARE(b.messages(), QStringList());
        QVERIFY(!b.dialogue(classe));
        QCOMPARE(octetsDe(fichierDe(classe)), lignesCRLF(ecrit));
    }

    void okPendantLeVerrouDUnAutrePoste()
    {
        // Guards OK while another PC holds the register's lock past the wait:
        // an Erreur box that says so, the dialog still open, the file as it
        // was; once the lock is gone, OK again writes.
        Banc &b = banc(false);
        const QByteArray avant = lignesCRLF({QStringLiteral("Ancien")});
        QVERIFY(ecrireOctets(fichierDe(false), avant));
        b.ouvrir(false);
        taper(b.saisie(false), QStringLiteral("Léa"));
        b.ajouter(false);
        b.cliquerNom(false, QStringLiteral("Léa"));
        const QString verrou = fichiers::fichierVerrou(fichierDe(false));
        QVERIFY(ecrireOctets(verrou, "4242\ntabulo\nposte-7\nautre-machine\nautre-demarrage\n"));
        const auto delais = fichiers::detail::delaisVerrou();
        fichiers::detail::reglerDelaisVerrou({std::chrono::milliseconds(300), std::chrono::minutes(1)});
        b.ok(false);
        fichiers::detail::reglerDelaisVerrou(delais);
        QCOMPARE(b.messages().size(), 1);
        QVERIFY2(b.messages().first().startsWith(
                     fichiers::messageDefaut(fichiers::Defaut::Occupe, fichierDe(false))),
                 qPrintable(b.messages().first()));
        QVERIFY(b.dialogue(false));
        QCOMPARE(octetsDe(fichierDe(false)), avant);
        QVERIFY(QFile::remove(verrou));
        b.ok(false);
        QVERIFY(!b.dialogue(false));
        QCOMPARE(octetsDe(fichierDe(false)), lignesCRLF({QStringLiteral("Ancien"), QStringLiteral("Léa")}));
    }

    void ordreEcrit_data()
    {
        QTest::addColumn<QStringList>("registre");
        QTest::addColumn<QStringList>("ajoutes");
        QTest::addColumn<QByteArray>("ecrit");
        const QByteArray attendu = lignesCRLF({"adam", "Bruno", "cm1", "CM1", "Élise", "Emile", "Zoé"});
        QTest::newRow("unsorted register") << QStringList{"Zoé", "CM1", "Emile", "Bruno", "cm1", "Élise", "adam"}
                                           << QStringList{} << attendu;
        QTest::newRow("names added one by one") << QStringList{"CM1"}
                                                << QStringList{"Zoé", "Emile", "Bruno", "cm1", "Élise", "adam"}
                                                << attendu;
        QTest::newRow("same names added in the other order")
            << QStringList{} << QStringList{"adam", "Élise", "cm1", "Bruno", "Emile", "CM1", "Zoé"} << attendu;
        QTest::newRow("register with an empty line") << QStringList{"CM1", "", "CE1"} << QStringList{}
                                                     << QByteArray("\r\nCE1\r\nCM1\r\n");
    }
    void ordreEcrit()
    {
        // Guards the order of the register written at OK: case ignored,
        // accents next to their letter, CM1 and cm1 both kept in one fixed
        // order whatever order they came in, an empty line kept.
        QFETCH(QStringList, registre);
        QFETCH(QStringList, ajoutes);
        QFETCH(QByteArray, ecrit);
        Banc &b = *m_banc;
        if (!registre.isEmpty())
            QVERIFY(ecrireOctets(fichiers::fichierClasses, lignesCRLF(registre)));
        b.menuClasses();
        for (const QString &nom : ajoutes) {
            taper(b.saisie(true), nom);
            b.ajouter(true);
        }
        b.cliquerNom(true, QStringLiteral("CM1"));
        b.ok(true);
        QCOMPARE(b.messages(), QStringList());
        QCOMPARE(octetsDe(fichiers::fichierClasses), ecrit);
        QCOMPARE(b.texte(QStringLiteral("lblClasse")), QStringLiteral("CM1"));
    }

    void toucheFermeture_data()
    {
        QTest::addColumn<bool>("classe");
        QTest::newRow("classes") << true;
        QTest::newRow("élèves") << false;
    }
    void toucheFermeture()
    {
        // Guards the system's close key: it presses OK, so with nothing
        // chosen it explains and the dialog stays; with a name chosen it
        // writes the register and gives the main window back.
        QFETCH(bool, classe);
        Banc &b = banc(classe);
        b.ouvrir(classe);
        taper(b.saisie(classe), QStringLiteral("CE2"));
        b.ajouter(classe);
        QVERIFY(!b.dialogue(classe)->close());
        QCOMPARE(b.messages().size(), 1);
        QVERIFY(b.dialogue(classe));
        QVERIFY(!b.principale()->isEnabled());

        b.cliquerNom(classe, QStringLiteral("CE2"));
        b.dialogue(classe)->close();
        QVERIFY(!b.dialogue(classe));
        QVERIFY(b.principale()->isEnabled());
        QCOMPARE(octetsDe(classe ? fichiers::fichierClasses : fichiers::registreEleves(QStringLiteral("CM1"))),
                 QByteArray("CE2\r\n"));
        QCOMPARE(b.texte(classe ? QStringLiteral("lblClasse") : QStringLiteral("lblNomEleve")), QStringLiteral("CE2"));
    }

    void registreQuiEstUnDossier_data()
    {
        QTest::addColumn<bool>("classe");
        QTest::newRow("classes") << true;
        QTest::newRow("élèves") << false;
    }
    void registreQuiEstUnDossier()
    {
        // Guards a register's name held by a folder: nothing to list and
        // nothing to write over, so the Erreur box names it, the dialog does
        // not open and the main window stays usable.
        QFETCH(bool, classe);
        Banc &b = banc(classe);
        QVERIFY(QDir().mkdir(fichierDe(classe)));
        classe ? b.menuClasses() : b.menuEleves();
        QCOMPARE(b.messages().size(), 1);
        QVERIFY2(b.messages().constFirst().contains(QStringLiteral("« ") + fichierDe(classe) + QStringLiteral(" »")),
                 qPrintable(b.messages().constFirst()));
        QVERIFY(!b.dialogue(classe));
        QVERIFY(b.principale()->isEnabled());
        QVERIFY(QFileInfo(fichierDe(classe)).isDir());
    }

    void entreeElevesSansClasse()
    {
        // Guards the student entry with no class chosen: its message, the
        // shown student emptied, no dialog, the main window still usable.
        Banc &b = *m_banc;
        b.principale()->setEleveAffiche(QStringLiteral("Léo"));
        b.menuEleves();
        QCOMPARE(b.messages(), QStringList(QStringLiteral("Vous n'avez pas choisi la classe !")));
        QCOMPARE(b.texte(QStringLiteral("lblNomEleve")), QString());
        QVERIFY(!b.dialogue(false));
        QVERIFY(b.principale()->isEnabled());
    }

    void classeInutilisable()
    {
        // Guards a default class that cannot name a register ("DEFAUT.txt"
        // edited by hand, or a class name refused since): the student
        // dialog would never close, so it does not open.
        Banc &b = *m_banc;
        b.principale()->setClasse(QStringLiteral("CM1/CM2"));
        b.menuEleves();
        QCOMPARE(b.messages(), QStringList(interdit));
        QVERIFY(!b.dialogue(false));
        QVERIFY(b.principale()->isEnabled());
    }

    void apresUnePartie()
    {
        // Guards the student dialog between two games: its opening clears
        // the last game's display; OK turns "&Rejouer" back into "&Jouer" at
        // 20 points, keeps cmdJouer enabled, and enables the results entry
        // of a student who has played (off for one who has not).
        Banc &b = banc(false);
        b.choisir(false, QStringLiteral("Léo"));
        QVERIFY(!b.entree(QStringLiteral("mnuLectResultElevChoisi"))->isEnabled());
        b.partieSurLaTable(7);
        QVERIFY(QFile::exists(QStringLiteral("Léo.txt")));
        auto *jouer = b.controle<QPushButton>(QStringLiteral("cmdJouer"));
        QCOMPARE(jouer->text(), QStringLiteral("&Rejouer"));
        QVERIFY(b.visible(QStringLiteral("lblBilan")));

        b.menuEleves();
        QVERIFY(b.dialogue(false));
        for (const char *jauge : {"ProgressBar1", "ProgressBar2", "ProgressBar3"})
            QCOMPARE(b.controle<QProgressBar>(QString::fromLatin1(jauge))->value(), 0);
        for (const char *legende : {"lblNbMin", "lblNbS", "RepJ", "TotalRep"})
            QCOMPARE(b.texte(QString::fromUtf8(legende)), QString());
        for (const char *cache : {"lblBilan", "ProgressBar4", "lblBil", "lblsur100", "lblChoixTable"})
            QVERIFY2(!b.visible(QString::fromLatin1(cache)), cache);
        QVERIFY(!b.controle(QStringLiteral("ListeTables"))->isEnabled());
        QCOMPARE(b.texte(QStringLiteral("lblNomEleve")), QString());

        b.cliquerNom(false, QStringLiteral("Léo"));
        b.ok(false);
        QCOMPARE(jouer->text(), QStringLiteral("&Jouer"));
        QCOMPARE(jouer->font().pointSize(), 20);
        QVERIFY(jouer->isEnabled());
        QVERIFY(b.entree(QStringLiteral("mnuLectResultElevChoisi"))->isEnabled());

        b.choisir(false, QStringLiteral("Zoé"));
        QVERIFY(!b.entree(QStringLiteral("mnuLectResultElevChoisi"))->isEnabled());
        QCOMPARE(b.messages(), QStringList());
    }

    void classePendantUnePartie()
    {
        // Guards the class dialog opened during a game: it closes nothing of
        // the game, the clock keeps running, and the result still goes to
        // the student who started the game.
        Banc &b = banc(false);
        b.choisir(false, QStringLiteral("Léo"));
        auto *tables = b.controle<QListWidget>(QStringLiteral("ListeTables"));
        QTest::mouseClick(tables->viewport(), Qt::LeftButton, {}, tables->visualItemRect(tables->item(5)).center());
        QTest::mouseClick(b.controle<QPushButton>(QStringLiteral("cmdJouer")), Qt::LeftButton);
        b.choisir(true, QStringLiteral("CE2"));
        QVERIFY(b.controle<QTimer>(QStringLiteral("Timer1"))->isActive());
        QCOMPARE(b.texte(QStringLiteral("lblNomEleve")), QString());
        QVERIFY(!b.entree(QStringLiteral("mnuLectResultElevChoisi"))->isEnabled());
        for (int i = 0; i < 20; ++i) {
            QTest::mouseClick(b.controle<QPushButton>(QStringLiteral("cmdNombre1")), Qt::LeftButton);
            for (int tick = 0; tick < 4; ++tick)
                b.principale()->Rayon_Timer();
        }
        QVERIFY(QFile::exists(QStringLiteral("Léo.txt")));
        QCOMPARE(b.principale()->nomEleve(), QStringLiteral("Léo"));
        QCOMPARE(octetsDe(fichiers::fichierClasses), QByteArray("CE2\r\nCM1\r\n"));
    }

    void entreeClasses()
    {
        // Guards the class entry after a student was chosen: class and
        // shown student emptied, NomEleve kept, the results entry and the
        // table list off; the next opening reads the register again.
        Banc &b = banc(false);
        QVERIFY(ecrireOctets(QStringLiteral("Léo.txt"), " 7    15    92    150   05/03/2008\r\n\r\n"));
        b.choisir(false, QStringLiteral("Léo"));
        QVERIFY(b.entree(QStringLiteral("mnuLectResultElevChoisi"))->isEnabled());

        b.menuClasses();
        QVERIFY(b.dialogue(true));
        QVERIFY(!b.principale()->isEnabled());
        QCOMPARE(b.texte(QStringLiteral("lblClasse")), QString());
        QCOMPARE(b.texte(QStringLiteral("lblNomEleve")), QString());
        QCOMPARE(b.principale()->nomEleve(), QStringLiteral("Léo"));
        QVERIFY(!b.entree(QStringLiteral("mnuLectResultElevChoisi"))->isEnabled());
        QVERIFY(!b.controle(QStringLiteral("ListeTables"))->isEnabled());
        QVERIFY(!b.visible(QStringLiteral("lblChoixTable")));

        // The list comes from the file at each opening; the name added here
        // is written at OK with the others.
        QCOMPARE(textesDe(b.liste(true)), QStringList({"CM1"}));
        taper(b.saisie(true), QStringLiteral("CE1"));
        b.ajouter(true);
        b.cliquerNom(true, QStringLiteral("CM1"));
        b.ok(true);
        QCOMPARE(b.texte(QStringLiteral("lblClasse")), QStringLiteral("CM1"));
        b.menuClasses();
        QCOMPARE(textesDe(b.liste(true)), QStringList({"CE1", "CM1"}));
        QCOMPARE(b.saisie(true)->text(), QString());
    }

    void capturesEcran()
    {
        // Saves both dialogs with a few names, to be looked at against their
        // ModeleDialogueRegistre.
        QVERIFY(ecrireOctets(fichiers::fichierClasses, lignesCRLF({"CE1", "CE2", "CM1", "CM2", "CP", "GS", "MS", "PS"})));
        QVERIFY(ecrireOctets(fichiers::registreEleves(QStringLiteral("CM1")),
                     lignesCRLF({"Adam Martin", "Élise Durand", "Emile Petit", "Zoé Bernard"})));
        Banc &b = *m_banc;
        b.menuClasses();
        QVERIFY(b.dialogue(true)->grab().save(QStringLiteral(TABULO_CAPTURES "/frmEntreeChoixClasse.png")));
        b.cliquerNom(true, QStringLiteral("CM1"));
        b.ok(true);
        b.menuEleves();
        QVERIFY(b.dialogue(false)->grab().save(QStringLiteral(TABULO_CAPTURES "/frmEntChoixNomElev.png")));
    }
};

QTEST_MAIN(TestDialoguesRegistres)
#include "tst_dialogues_registres.moc"
