// SPDX-License-Identifier: GPL-3.0-or-later
// The class and student dialogs as a child meets them: opened from the real
// main window's "&Elèves" menu in an empty working folder, typed into and
// clicked. Guards their layout and keyboard, long names, the close key, and
// what each dialog does to the main window.

#include "EssaisDialogues.h"

using namespace tabulo;
using namespace tabulo::essais;

class TestDialoguesRegistres : public QObject, private BancDesDialogues
{
    Q_OBJECT

private Q_SLOTS:
    void init() { preparer(); }
    void cleanup() { ranger(); }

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
