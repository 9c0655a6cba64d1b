// The class and student dialogs on their own, against the main window's
// double: layout, keyboard, the Ajouter and OK rules, sorting, the register
// read at opening and rewritten only at a successful OK.

// moc reads included headers and stops at accented enumerators.
#ifndef Q_MOC_RUN
#include "Doubles.h"
#include "EntChoixNomElev.h"
#include "EntreeChoixClasse.h"
#include "FichiersDonnees.h"
#include "Style.h"
#endif

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tabulo;
using namespace tabulo::essais;

namespace {

QByteArray octetsDe(const QString &nomFichier)
{
    QFile fichier(nomFichier);
    if (!fichier.open(QIODevice::ReadOnly))
        return QByteArray("<absent>");
    return fichier.readAll();
}

void écrireOctets(const QString &nomFichier, const QByteArray &octets)
{
    QFile fichier(nomFichier);
    QVERIFY(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(fichier.write(octets), octets.size());
}

// Windows-1252 lines, each ended by CR LF, as the registers are stored.
QByteArray registre(const QStringList &noms)
{
    QByteArray octets;
    for (const QString &nom : noms)
        octets += nom.toLatin1() + "\r\n";
    return octets;
}

// Real key presses, accented letters included (QTest::keyClicks takes
// ASCII only).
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

} // namespace

class TestDialoguesRegistres : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir *m_dossier = nullptr;
    QString m_ancienDossier;
    std::unique_ptr<FenêtrePrincipaleDouble> m_principale;
    std::unique_ptr<BoîtesMessageDouble> m_boîtes;
    std::unique_ptr<frmEntChoixNomElev> m_élèves;
    std::unique_ptr<frmEntréeChoixClasse> m_classes;

    DialogueRegistre &dialogue(bool classe)
    {
        if (classe)
            return *m_classes;
        return *m_élèves;
    }
    // Opens one dialog through its menu entry, as the main window does.
    void ouvrir(bool classe)
    {
        if (classe) {
            m_classes->mnuEntChoixClasse();
        } else {
            if (m_principale->classe().isEmpty())
                m_principale->setClasse(QStringLiteral("CM1"));
            m_élèves->mnuEntChoixNomElev();
        }
        QVERIFY(dialogue(classe).estVisible());
        QVERIFY(QTest::qWaitForWindowExposed(dialogue(classe).widget()));
    }
    QString fichierDe(bool classe) const
    {
        return classe ? fichiers::fichierClasses : fichiers::registreÉlèves(QStringLiteral("CM1"));
    }
    QLineEdit *saisie(bool classe) { return dialogue(classe).widget()->findChild<QLineEdit *>(); }
    QListWidget *liste(bool classe) { return dialogue(classe).widget()->findChild<QListWidget *>(); }
    QPushButton *bouton(bool classe, const char *nom)
    {
        return dialogue(classe).widget()->findChild<QPushButton *>(QLatin1String(nom));
    }
    QPushButton *nouveau(bool classe) { return bouton(classe, classe ? "cmdNouvelle" : "cmdNouveau"); }
    void cliquerNom(bool classe, const QString &nom)
    {
        QListWidget *l = liste(classe);
        const auto trouvés = l->findItems(nom, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY2(!trouvés.isEmpty(), qPrintable(nom));
        l->scrollToItem(trouvés.first());
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(trouvés.first()).center());
    }
    QStringList messages() const
    {
        QStringList textes;
        for (const MessageAffiché &m : m_boîtes->messages) {
            if (m.style != StyleMessage::Erreur || m.titre != QLatin1String("Erreur"))
                textes << QStringLiteral("<pas une boîte Erreur>");
            textes << m.invite;
        }
        return textes;
    }

private Q_SLOTS:
    void init()
    {
        m_dossier = new QTemporaryDir;
        QVERIFY(m_dossier->isValid());
        m_ancienDossier = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dossier->path()));
        m_principale = std::make_unique<FenêtrePrincipaleDouble>();
        m_boîtes = std::make_unique<BoîtesMessageDouble>();
        m_élèves = std::make_unique<frmEntChoixNomElev>(*m_principale, *m_boîtes, &m_principale->fenêtre);
        m_classes = std::make_unique<frmEntréeChoixClasse>(*m_principale, *m_boîtes, *m_élèves,
                                                           &m_principale->fenêtre);
        m_principale->fenêtre.resize(400, 300);
        m_principale->fenêtre.show();
    }
    void cleanup()
    {
        m_classes.reset();
        m_élèves.reset();
        m_boîtes.reset();
        m_principale.reset();
        QDir::setCurrent(m_ancienDossier);
        delete m_dossier;
        m_dossier = nullptr;
    }

    void miseEnPage_data()
    {
        QTest::addColumn<bool>("classe");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QRect>("placeTwips");
        QTest::addColumn<QString>("texte");
        QTest::newRow("classes: Label1") << true << "Label1" << QRect(480, 240, 5295, 855)
            << "Si le nom de la classe n'est pas dans la liste, cliquez sur le bouton Nouvelle classe;  tapez le "
               "nom de la classe dans la case vide ; cliquez ensuite sur Ajouter.";
        QTest::newRow("classes: Combo1") << true << "Combo1" << QRect(2280, 1320, 1215, 2175) << "";
        QTest::newRow("classes: Label3") << true << "Label3" << QRect(360, 1680, 1815, 1815)
            << "Cliquez ici sur  le nom de la classe ; au besoin, faites défiler la liste en utilisant les flèches.";
        QTest::newRow("classes: cmdNouvelle") << true << "cmdNouvelle" << QRect(3840, 1320, 1935, 495)
                                              << "&Nouvelle classe";
        QTest::newRow("classes: cmdAjouter") << true << "cmdAjouter" << QRect(4080, 2160, 1455, 495) << "&Ajouter";
        QTest::newRow("classes: cmdOK") << true << "cmdOK" << QRect(4080, 3000, 1455, 495) << "&OK";
        QTest::newRow("classes: Label4") << true << "Label4" << QRect(1320, 3600, 3135, 375)
                                         << "Cliquez enfin sur OK.";
        QTest::newRow("élèves: Label2") << false << "Label2" << QRect(540, 240, 5175, 855)
            << "Si tu es un nouvel élève, clique sur le bouton Nouveau ;  tape ton prénom et ton nom de famille "
               "dans la case vide ; clique ensuite sur Ajouter.";
        QTest::newRow("élèves: Combo1") << false << "Combo1" << QRect(1800, 1320, 2535, 2175) << "";
        QTest::newRow("élèves: Label3") << false << "Label3" << QRect(120, 1680, 1575, 1815)
            << "Clique ici sur ton nom. Au besoin, fais défiler la liste en utilisant les flèches.";
        QTest::newRow("élèves: cmdNouveau") << false << "cmdNouveau" << QRect(4560, 1320, 1455, 495) << "&Nouveau";
        QTest::newRow("élèves: cmdAjouter") << false << "cmdAjouter" << QRect(4560, 2160, 1455, 495) << "&Ajouter";
        QTest::newRow("élèves: cmdOK") << false << "cmdOK" << QRect(4560, 3000, 1455, 495) << "&OK";
        QTest::newRow("élèves: Label4") << false << "Label4" << QRect(1560, 3600, 3135, 375)
                                        << "Clique enfin sur OK.";
    }
    void miseEnPage()
    {
        // Guards each control's place in twips, its text and its font.
        QFETCH(bool, classe);
        QFETCH(QString, nom);
        QFETCH(QRect, placeTwips);
        QFETCH(QString, texte);
        ouvrir(classe);
        QWidget *contrôle = dialogue(classe).widget()->findChild<QWidget *>(nom);
        QVERIFY(contrôle);
        const QRect place = rectTwips(placeTwips.x(), placeTwips.y(), placeTwips.width(), placeTwips.height());
        if (auto *étiquette = qobject_cast<QLabel *>(contrôle)) {
            // A label whose text needs more lines than its box grows around
            // the box's middle, so the whole sentence shows.
            QCOMPARE(étiquette->x(), place.x());
            QCOMPARE(étiquette->width(), place.width());
            QVERIFY(étiquette->height() >= étiquette->heightForWidth(étiquette->width()));
            QVERIFY(qAbs(étiquette->geometry().center().y() - place.center().y()) <= 1);
            if (étiquette->height() > place.height())
                QCOMPARE(étiquette->height(), étiquette->heightForWidth(étiquette->width()));
        } else {
            QCOMPARE(contrôle->geometry(), place);
        }
        QCOMPARE(contrôle->font().family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(contrôle->font().pointSize(), 12);
        if (auto *étiquette = qobject_cast<QLabel *>(contrôle)) {
            QCOMPARE(étiquette->text(), texte);
            QVERIFY(étiquette->font().bold());
        } else if (auto *b = qobject_cast<QPushButton *>(contrôle)) {
            QCOMPARE(b->text(), texte);
            QVERIFY(!b->font().bold());
        }
    }

    void fenetre_data()
    {
        QTest::addColumn<bool>("classe");
        QTest::newRow("classes") << true;
        QTest::newRow("élèves") << false;
    }
    void fenetre()
    {
        // Guards the window: size, no close box, fixed border, the class
        // dialog kept out of the task bar, focus in Combo1, tab order,
        // Nouvelle/Nouveau as default button.
        QFETCH(bool, classe);
        ouvrir(classe);
        QWidget *w = dialogue(classe).widget();
        QCOMPARE(w->size(), classe ? QSize(twips(6210), twips(4095)) : QSize(twips(6255), twips(4020)));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        const Qt::WindowFlags drapeaux = w->windowFlags();
        QVERIFY(drapeaux & Qt::CustomizeWindowHint);
        QVERIFY(!(drapeaux & Qt::WindowCloseButtonHint));
        QVERIFY(!(drapeaux & Qt::WindowMinMaxButtonsHint));
        QCOMPARE(drapeaux & Qt::WindowType_Mask, classe ? Qt::Tool : Qt::Dialog);
        QCOMPARE(w->palette().color(QPalette::Window), classe ? QColor(0x00, 0xFF, 0x00) : QColor(0xC0, 0xFF, 0xC0));
        QCOMPARE(w->focusWidget(), saisie(classe));
        QVERIFY(nouveau(classe)->isDefault());

        // The tab order: the focus chain, keeping what Tab can reach.
        QStringList ordre;
        QWidget *suivant = saisie(classe);
        do {
            if ((suivant->focusPolicy() & Qt::TabFocus) && suivant->isVisibleTo(w))
                ordre << (suivant == saisie(classe) ? QStringLiteral("Combo1") : suivant->objectName());
            suivant = suivant->nextInFocusChain();
        } while (suivant != saisie(classe));
        QCOMPARE(ordre, classe ? QStringList({"Combo1", "cmdNouvelle", "cmdAjouter", "cmdOK"})
                               : QStringList({"Combo1", "cmdAjouter", "cmdOK", "cmdNouveau"}));
    }

    void premiereUtilisation_data()
    {
        QTest::addColumn<bool>("classe");
        QTest::addColumn<QString>("nom");
        QTest::newRow("classe CM1") << true << "CM1";
        QTest::newRow("élève Élève A") << false << "Élève A";
    }
    void premiereUtilisation()
    {
        // Guards the first use: no register, typing, Ajouter, a click on the
        // name and OK write exactly the one name and CR LF, and close.
        QFETCH(bool, classe);
        QFETCH(QString, nom);
        ouvrir(classe);
        QCOMPARE(liste(classe)->count(), 0);
        QVERIFY(!m_principale->active);
        taper(saisie(classe), nom);
        QTest::mouseClick(bouton(classe, "cmdAjouter"), Qt::LeftButton);
        QCOMPARE(saisie(classe)->text(), QString());
        QCOMPARE(octetsDe(fichierDe(classe)), QByteArray("<absent>"));
        cliquerNom(classe, nom);
        QCOMPARE(saisie(classe)->text(), nom);
        QTest::mouseClick(bouton(classe, "cmdOK"), Qt::LeftButton);
        QCOMPARE(messages(), QStringList());
        QCOMPARE(octetsDe(fichierDe(classe)), *fichiers::versWindows1252(nom) + "\r\n");
        QVERIFY(!dialogue(classe).estOuverte());
        QVERIFY(m_principale->active);
        if (classe) {
            QCOMPARE(m_principale->classe(), nom);
            QCOMPARE(m_principale->élèveAffiché(), QString());
            QVERIFY(!m_principale->listeTablesActive);
        } else {
            QCOMPARE(m_élèves->nomElève(), nom);
            QCOMPARE(m_principale->élèveAffiché(), nom);
            QVERIFY(m_principale->listeTablesActive);
            QVERIFY(m_principale->choixTableVisible);
            QCOMPARE(m_principale->remisesJouer, 1);
            QVERIFY(!m_principale->entréeActive(EntréeEnseignant::LectRésultElèvChoisi));
        }
    }

    void clavier_data()
    {
        QTest::addColumn<bool>("classe");
        QTest::newRow("classes") << true;
        QTest::newRow("élèves") << false;
    }
    void clavier()
    {
        // Guards Enter (presses Nouvelle/Nouveau: empties the box, adds
        // nothing), Esc (presses OK), arrow keys that move through the list
        // from the edit box, and Enter on a focused button pressing it.
        QFETCH(bool, classe);
        écrireOctets(fichierDe(classe), registre({QStringLiteral("A1"), QStringLiteral("B2")}));
        ouvrir(classe);
        taper(saisie(classe), QStringLiteral("Z9"));
        QTest::keyClick(saisie(classe), Qt::Key_Return);
        QCOMPARE(saisie(classe)->text(), QString());
        QCOMPARE(textesDe(liste(classe)), QStringList({"A1", "B2"}));
        QVERIFY(saisie(classe)->hasFocus());

        QTest::keyClick(saisie(classe), Qt::Key_Escape);
        QCOMPARE(messages(), QStringList(classe ? QStringLiteral("Tu n'as pas cliqué sur le nom de ta classe !")
                                                : QStringLiteral("Tu n'as pas cliqué sur ton nom !")));
        QVERIFY(dialogue(classe).estVisible());

        QTest::keyClick(saisie(classe), Qt::Key_Down);
        QCOMPARE(saisie(classe)->text(), QStringLiteral("A1"));
        QTest::keyClick(saisie(classe), Qt::Key_Down);
        QCOMPARE(saisie(classe)->text(), QStringLiteral("B2"));
        QTest::keyClick(saisie(classe), Qt::Key_Up);
        QCOMPARE(saisie(classe)->text(), QStringLiteral("A1"));

        // Enter while cmdOK has the focus presses cmdOK, not Nouvelle.
        bouton(classe, "cmdOK")->setFocus();
        QTest::keyClick(bouton(classe, "cmdOK"), Qt::Key_Return);
        QVERIFY(!dialogue(classe).estOuverte());
        QCOMPARE(octetsDe(fichierDe(classe)), QByteArray("A1\r\nB2\r\n"));
    }

    void ajouter_data()
    {
        QTest::addColumn<bool>("classe");
        QTest::addColumn<QStringList>("registre");
        QTest::addColumn<QString>("tapé");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("liste");
        const QString déjàClasse = QStringLiteral("Le nom de ta classe est déjà dans la liste !");
        const QString déjàÉlève = QStringLiteral("Ton nom est déjà dans la liste !");
        QTest::newRow("classes: exact duplicate refused") << true << QStringList{"CM1"} << "CM1" << déjàClasse
                                                          << QStringList{"CM1"};
        QTest::newRow("classes: other case accepted, placed first")
            << true << QStringList{"CM1"} << "cm1" << "" << QStringList{"cm1", "CM1"};
        QTest::newRow("classes: empty") << true << QStringList{"CM1"} << ""
                                        << "Tu n'as pas tapé le nom de ta classe dans la case Nouvelle classe !"
                                        << QStringList{"CM1"};
        QTest::newRow("classes: empty line in register counts as a duplicate")
            << true << QStringList{"CM1", "", "CE2"} << "" << déjàClasse << QStringList{"", "CE2", "CM1"};
        QTest::newRow("classes: blanks count") << true << QStringList{"CM1"} << "CM1 " << ""
                                               << QStringList{"CM1", "CM1 "};
        QTest::newRow("élèves: exact duplicate refused") << false << QStringList{"Élève A"} << "Élève A" << déjàÉlève
                                                         << QStringList{"Élève A"};
        QTest::newRow("élèves: empty") << false << QStringList{"Léa"} << ""
                                       << "Tu n'as pas tapé ton nom dans la case Nouveau !" << QStringList{"Léa"};
        QTest::newRow("élèves: empty line in register counts as a duplicate")
            << false << QStringList{"Léa", ""} << "" << déjàÉlève << QStringList{"", "Léa"};
        QTest::newRow("élèves: accent sorts next to its letter")
            << false << QStringList{"Eva", "Zoé", "Adam"} << "Émile" << ""
            << QStringList{"Adam", "Émile", "Eva", "Zoé"};
    }
    void ajouter()
    {
        // Guards Ajouter: the duplicate test before the empty test, the
        // texts, the sorted place of an added name, the box always emptied,
        // and nothing written.
        QFETCH(bool, classe);
        QFETCH(QStringList, registre);
        QFETCH(QString, tapé);
        QFETCH(QString, message);
        QFETCH(QStringList, liste);
        const QByteArray avant = ::registre(registre);
        écrireOctets(fichierDe(classe), avant);
        ouvrir(classe);
        taper(saisie(classe), tapé);
        QTest::mouseClick(bouton(classe, "cmdAjouter"), Qt::LeftButton);
        QCOMPARE(messages(), message.isEmpty() ? QStringList() : QStringList(message));
        QCOMPARE(textesDe(this->liste(classe)), liste);
        QCOMPARE(dialogue(classe).noms(), liste);
        QCOMPARE(saisie(classe)->text(), QString());
        QCOMPARE(octetsDe(fichierDe(classe)), avant);
    }

    void nomsRefuses_data()
    {
        QTest::addColumn<bool>("classe");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("raison");
        const QString interdit = QStringLiteral("il contient un caractère interdit (\\ / : * ? \" < > |).");
        const QString réservé = QStringLiteral("l'ordinateur le garde pour lui-même.");
        for (const QString &nom : {QStringLiteral("CM1/CM2"), QStringLiteral("a\\b"), QStringLiteral("C:"),
                                   QStringLiteral("*"), QStringLiteral("Qui ?"), QStringLiteral("\"Léo\""),
                                   QStringLiteral("<Léo>"), QStringLiteral("A|B")}) {
            QTest::newRow(qPrintable(QStringLiteral("classes: ") + nom)) << true << nom << interdit;
            QTest::newRow(qPrintable(QStringLiteral("élèves: ") + nom)) << false << nom << interdit;
        }
        QTest::newRow("élèves: device name") << false << "CON" << réservé;
        QTest::newRow("élèves: device name with extension") << false << "nul.txt" << réservé;
        QTest::newRow("élèves: dot dot") << false << ".." << réservé;
        QTest::newRow("élèves: not in the code page") << false << "Łucja"
                                                      << "il contient un caractère que le programme ne sait pas enregistrer.";
        QTest::newRow("élèves: invisible character") << false << QStringLiteral("Léo\tB")
                                                     << "il contient un caractère invisible.";
        QTest::newRow("élèves: would be the class register") << false << "CLASSES"
                                                             << "il remplacerait un fichier du programme.";
        QTest::newRow("élèves: would be a student register") << false << "ELEVESCM1"
                                                             << "il remplacerait un fichier du programme.";
        QTest::newRow("élèves: too long") << false << QString(300, u'a') << "il est trop long.";
        QTest::newRow("classes: too long for its register") << true << QString(250, u'a') << "il est trop long.";
        QTest::newRow("classes: device name") << true << "PRN" << réservé;
    }
    void nomsRefuses()
    {
        // Guards the names that cannot become file names: Ajouter shows an
        // Erreur box that says why, adds nothing and empties the box.
        QFETCH(bool, classe);
        QFETCH(QString, nom);
        QFETCH(QString, raison);
        ouvrir(classe);
        saisie(classe)->setText(nom);
        QTest::mouseClick(bouton(classe, "cmdAjouter"), Qt::LeftButton);
        QCOMPARE(messages(), QStringList(QStringLiteral("Ce nom ne peut pas être utilisé : ") + raison));
        QCOMPARE(liste(classe)->count(), 0);
        QCOMPARE(saisie(classe)->text(), QString());
    }

    void ok_data()
    {
        QTest::addColumn<bool>("classe");
        QTest::addColumn<QString>("tapé");
        QTest::addColumn<QString>("message");
        QTest::newRow("classes: empty") << true << "" << "Tu n'as pas cliqué sur le nom de ta classe !";
        QTest::newRow("classes: never added")
            << true << "CE2" << "Tu n'as pas cliqué sur Ajouter ; le nom de ta classe n'est pas dans la liste !";
        QTest::newRow("classes: other case is another name")
            << true << "cm1" << "Tu n'as pas cliqué sur Ajouter ; le nom de ta classe n'est pas dans la liste !";
        QTest::newRow("classes: name edited by hand that cannot be a file")
            << true << "CM1/2" << "Ce nom ne peut pas être utilisé : il contient un caractère interdit (\\ / : * ? \" < > |).";
        QTest::newRow("élèves: empty") << false << "" << "Tu n'as pas cliqué sur ton nom !";
        QTest::newRow("élèves: never added")
            << false << "Léo" << "Tu n'as pas cliqué sur Ajouter ; ton nom n'est pas dans la liste !";
        QTest::newRow("élèves: name edited by hand that cannot be a file")
            << false << "CM1/2" << "Ce nom ne peut pas être utilisé : il contient un caractère interdit (\\ / : * ? \" < > |).";
    }
    void ok()
    {
        // Guards OK's refusals: the message, the dialog left open with its
        // edit text, the main window still disabled, nothing written.
        QFETCH(bool, classe);
        QFETCH(QString, tapé);
        QFETCH(QString, message);
        const QByteArray avant = registre({QStringLiteral("CM1"), QStringLiteral("CM1/2"), QStringLiteral("Zoé")});
        écrireOctets(fichierDe(classe), avant);
        ouvrir(classe);
        taper(saisie(classe), tapé);
        QTest::mouseClick(bouton(classe, "cmdOK"), Qt::LeftButton);
        QCOMPARE(messages(), QStringList(message));
        QVERIFY(dialogue(classe).estVisible());
        QCOMPARE(saisie(classe)->text(), tapé);
        QVERIFY(!m_principale->active);
        QCOMPARE(octetsDe(fichierDe(classe)), avant);
        QCOMPARE(m_élèves->nomElève(), QString());
    }

    void ordreEcrit_data()
    {
        QTest::addColumn<QStringList>("registre");
        QTest::addColumn<QStringList>("ajoutés");
        QTest::addColumn<QByteArray>("écrit");
        const QByteArray attendu = registre({"adam", "Bruno", "cm1", "CM1", "Élise", "Emile", "Zoé"});
        QTest::newRow("unsorted register") << QStringList{"Zoé", "CM1", "Emile", "Bruno", "cm1", "Élise", "adam"}
                                           << QStringList{} << attendu;
        QTest::newRow("names added one by one") << QStringList{} << QStringList{"Zoé", "CM1", "Emile", "Bruno", "cm1",
                                                                                "Élise", "adam"}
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
        // order whatever order they came in, empty lines kept.
        QFETCH(QStringList, registre);
        QFETCH(QStringList, ajoutés);
        QFETCH(QByteArray, écrit);
        if (!registre.isEmpty())
            écrireOctets(fichiers::fichierClasses, *fichiers::versWindows1252(registre.join(u"\r\n")) + "\r\n");
        ouvrir(true);
        for (const QString &nom : ajoutés) {
            saisie(true)->setText(nom);
            QTest::mouseClick(bouton(true, "cmdAjouter"), Qt::LeftButton);
        }
        cliquerNom(true, QStringLiteral("CM1"));
        QTest::mouseClick(bouton(true, "cmdOK"), Qt::LeftButton);
        QCOMPARE(messages(), QStringList());
        QCOMPARE(octetsDe(fichiers::fichierClasses), *fichiers::versWindows1252(QString::fromLatin1(écrit)));
        QCOMPARE(m_principale->classe(), QStringLiteral("CM1"));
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
        // chosen it explains and stays, and with a name chosen it writes the
        // register and gives the main window back.
        QFETCH(bool, classe);
        ouvrir(classe);
        taper(saisie(classe), QStringLiteral("CE2"));
        QTest::mouseClick(bouton(classe, "cmdAjouter"), Qt::LeftButton);
        QVERIFY(!dialogue(classe).widget()->close());
        QCOMPARE(messages().size(), 1);
        QVERIFY(dialogue(classe).estVisible());
        QVERIFY(!m_principale->active);

        cliquerNom(classe, QStringLiteral("CE2"));
        dialogue(classe).widget()->close();
        QVERIFY(!dialogue(classe).estOuverte());
        QVERIFY(m_principale->active);
        QCOMPARE(octetsDe(fichierDe(classe)), QByteArray("CE2\r\n"));
        QCOMPARE(classe ? m_principale->classe() : m_principale->élèveAffiché(), QStringLiteral("CE2"));
    }

    void echecEnregistrement_data()
    {
        QTest::addColumn<bool>("classe");
        QTest::addColumn<QString>("message");
        QTest::newRow("classes") << true << "Le fichier des classes n'a pas pu être enregistré.";
        QTest::newRow("élèves") << false << "La liste des élèves n'a pas pu être enregistrée.";
    }
    void echecEnregistrement()
    {
        // Guards a register that cannot be rewritten (here a folder holds its
        // name): an Erreur box, the dialog open as it was, nothing chosen.
        QFETCH(bool, classe);
        QFETCH(QString, message);
        QVERIFY(QDir().mkdir(fichierDe(classe)));
        ouvrir(classe);
        taper(saisie(classe), QStringLiteral("Léo"));
        QTest::mouseClick(bouton(classe, "cmdAjouter"), Qt::LeftButton);
        cliquerNom(classe, QStringLiteral("Léo"));
        QTest::mouseClick(bouton(classe, "cmdOK"), Qt::LeftButton);
        QCOMPARE(messages(), QStringList(message));
        QVERIFY(dialogue(classe).estVisible());
        QCOMPARE(textesDe(liste(classe)), QStringList(QStringLiteral("Léo")));
        QCOMPARE(saisie(classe)->text(), QStringLiteral("Léo"));
        QVERIFY(!m_principale->active);
        QCOMPARE(m_élèves->nomElève(), QString());
        QCOMPARE(m_principale->élèveAffiché(), QString());
        if (classe)
            QCOMPARE(m_principale->classe(), QString());
    }

    void entreeEleves()
    {
        // Guards the student menu entry and opening: no class gives the
        // error and no dialog; a class clears the game display, disables the
        // main window and the table list, titles the dialog with the class.
        m_principale->setÉlèveAffiché(QStringLiteral("Léo"));
        m_élèves->mnuEntChoixNomElev();
        QCOMPARE(messages(), QStringList(QStringLiteral("Vous n'avez pas choisi la classe !")));
        QCOMPARE(m_principale->élèveAffiché(), QString());
        QVERIFY(!m_élèves->estOuverte());
        QVERIFY(m_principale->active);
        QCOMPARE(m_principale->effacements, 0);

        m_boîtes->messages.clear();
        m_principale->setClasse(QStringLiteral("CM1"));
        m_principale->setListeTablesActive(true);
        m_principale->setChoixTableVisible(true);
        m_élèves->mnuEntChoixNomElev();
        QVERIFY(m_élèves->estVisible());
        QCOMPARE(m_élèves->widget()->windowTitle(), QStringLiteral("Entrée et choix des élèves     CM1"));
        QCOMPARE(m_principale->effacements, 1);
        QVERIFY(!m_principale->active);
        QVERIFY(!m_principale->listeTablesActive);
        QVERIFY(!m_principale->choixTableVisible);
        QCOMPARE(messages(), QStringList());
    }

    void classeInutilisable()
    {
        // Guards a class that cannot name a register (a default-student file
        // edited by hand): the dialog would never close, so it does not open.
        m_principale->setClasse(QStringLiteral("CM1/CM2"));
        m_élèves->mnuEntChoixNomElev();
        QCOMPARE(messages(), QStringList(QStringLiteral(
                                 "Ce nom ne peut pas être utilisé : il contient un caractère interdit (\\ / : * ? \" < > |).")));
        QVERIFY(!m_élèves->estOuverte());
        QVERIFY(m_principale->active);
    }

    void lectureResultats_data()
    {
        QTest::addColumn<bool>("aJoué");
        QTest::newRow("has played: entry enabled") << true;
        QTest::newRow("never played: entry disabled") << false;
    }
    void lectureResultats()
    {
        // Guards mnuLectRésultElèvChoisi at the student's OK: on exactly when
        // the student's results file exists.
        QFETCH(bool, aJoué);
        écrireOctets(fichiers::registreÉlèves(QStringLiteral("CM1")), registre({QStringLiteral("Léo")}));
        if (aJoué)
            écrireOctets(QStringLiteral("Léo.txt"), " 7    15    92    150   05/03/2008\r\n\r\n");
        m_principale->setEntréeActive(EntréeEnseignant::LectRésultElèvChoisi, !aJoué);
        ouvrir(false);
        cliquerNom(false, QStringLiteral("Léo"));
        QTest::mouseClick(bouton(false, "cmdOK"), Qt::LeftButton);
        QVERIFY(!m_élèves->estOuverte());
        QCOMPARE(m_principale->entréeActive(EntréeEnseignant::LectRésultElèvChoisi), aJoué);
    }

    void entreeClasses()
    {
        // Guards the class menu entry and opening: class and shown student
        // emptied, NomElève kept, L off, the open student dialog closed, the
        // table list off; the names come back at the next opening from the
        // file, not from the closed dialog.
        m_principale->setClasse(QStringLiteral("CM1"));
        m_élèves->mnuEntChoixNomElev();
        QVERIFY(m_élèves->estOuverte());
        m_élèves->setNomElève(QStringLiteral("Léo"));
        m_principale->setÉlèveAffiché(QStringLiteral("Léo"));
        m_principale->setEntréeActive(EntréeEnseignant::LectRésultElèvChoisi, true);
        m_principale->setListeTablesActive(true);
        m_principale->setChoixTableVisible(true);
        m_principale->setActive(true);

        m_classes->mnuEntChoixClasse();
        QVERIFY(m_classes->estVisible());
        QVERIFY(!m_élèves->estOuverte());
        QCOMPARE(m_principale->classe(), QString());
        QCOMPARE(m_principale->élèveAffiché(), QString());
        QCOMPARE(m_élèves->nomElève(), QStringLiteral("Léo"));
        QVERIFY(!m_principale->entréeActive(EntréeEnseignant::LectRésultElèvChoisi));
        QVERIFY(!m_principale->listeTablesActive);
        QVERIFY(!m_principale->choixTableVisible);
        QVERIFY(!m_principale->active);

        // Names added and not followed by OK are gone at the next opening.
        taper(saisie(true), QStringLiteral("CE1"));
        QTest::mouseClick(bouton(true, "cmdAjouter"), Qt::LeftButton);
        taper(saisie(true), QStringLiteral("CE2"));
        QTest::mouseClick(bouton(true, "cmdAjouter"), Qt::LeftButton);
        cliquerNom(true, QStringLiteral("CE2"));
        QTest::mouseClick(bouton(true, "cmdOK"), Qt::LeftButton);
        ouvrir(true);
        QCOMPARE(textesDe(liste(true)), QStringList({"CE1", "CE2"}));
        QCOMPARE(saisie(true)->text(), QString());
    }

    void capturesEcran()
    {
        // Saves both dialogs with a few names, to be looked at against the
        // layout tables.
        écrireOctets(fichiers::fichierClasses, registre({"CE1", "CE2", "CM1", "CM2", "CP", "GS", "MS", "PS"}));
        écrireOctets(fichiers::registreÉlèves(QStringLiteral("CM1")),
                     *fichiers::versWindows1252(QStringLiteral("Adam Martin\r\nÉlise Durand\r\nEmile Petit\r\n"
                                                               "Zoé Bernard\r\n")));
        for (const bool classe : {true, false}) {
            ouvrir(classe);
            const QString chemin = QDir(QStringLiteral(TABULO_CAPTURES))
                                       .filePath(classe ? QStringLiteral("frmEntreeChoixClasse.png")
                                                        : QStringLiteral("frmEntChoixNomElev.png"));
            QVERIFY(dialogue(classe).widget()->grab().save(chemin));
            if (classe) {
                cliquerNom(true, QStringLiteral("CM1"));
                QTest::mouseClick(bouton(true, "cmdOK"), Qt::LeftButton);
            }
        }
    }
};

QTEST_MAIN(TestDialoguesRegistres)
#include "tst_dialogues_registres.moc"
