// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the class and student dialogs: what Ajouter and OK accept and
// refuse, the sorted list, the register read at opening and rewritten only
// at a successful OK, merged with what another PC changed meanwhile, a class
// without students, and a register that is not a file.

#include "EssaisDialogues.h"

using namespace tabulo;
using namespace tabulo::essais;

// Each private slot is a Qt Test function run against the dialogs of the inherited bench. A slot
// with a matching _data slot runs once per row, and init and cleanup wrap every run, so no row
// sees what another row left behind.
class TestReglesRegistres : public QObject, private BancDesDialogues
{
    Q_OBJECT

private Q_SLOTS:
    // Called before every row of every slot, so each row starts from whatever preparer() leaves in
    // place.
    void init() { preparer(); }
    void cleanup() { ranger(); }

    // Column classe picks the class dialog (true) or the student dialog (false). registre is
    // written as the register before opening. tape is typed into the box before Ajouter. message
    // is the single box expected, or none when it is empty. liste is the list's contents
    // afterwards, in displayed order.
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
        // For classes the duplicate test keeps letter case, so "cm1" is a new name. The list is
        // sorted with case ignored and a fixed tie-break: CE2, then cm1 just before CM1.
        QTest::newRow("classes: other case accepted, next to it")
            << true << QStringList{"CM1", "CE2"} << "cm1" << "" << QStringList{"CE2", "cm1", "CM1"};
        QTest::newRow("classes: empty") << true << QStringList{"CM1"} << ""
                                        << "Tu n'as pas tapé le nom de ta classe dans la case Nouvelle classe !"
                                        << QStringList{"CM1"};
        // Nothing is typed, but the register holds an empty line. The duplicate test runs first
        // and matches it, so the duplicate text appears instead of the empty-box text. The empty
        // line then sorts first.
        QTest::newRow("classes: empty line in register counts as a duplicate")
            << true << QStringList{"CM1", "", "CE2"} << "" << dejaClasse << QStringList{"", "CE2", "CM1"};
        // The typed text is not trimmed: "CM1 " differs from "CM1", so it is added and sorts after
        // it.
        QTest::newRow("classes: blanks count") << true << QStringList{"CM1"} << "CM1 " << ""
                                               << QStringList{"CM1", "CM1 "};
        // interdit is the validator's refusal text from the bench. It is used wherever a name
        // cannot become a file.
        QTest::newRow("classes: refused name") << true << QStringList{"CM1"} << "CM1/CM2" << interdit
                                               << QStringList{"CM1"};
        QTest::newRow("élèves: exact duplicate refused") << false << QStringList{"Élève A"} << "Élève A" << dejaEleve
                                                         << QStringList{"Élève A"};
        QTest::newRow("élèves: empty") << false << QStringList{"Léa"} << ""
                                       << "Tu n'as pas tapé ton nom dans la case Nouveau !" << QStringList{"Léa"};
        QTest::newRow("élèves: empty line in register counts as a duplicate")
            << false << QStringList{"Léa", ""} << "" << dejaEleve << QStringList{"", "Léa"};
        // An accent is ignored at first comparison, so É ranks as E. "Ém" comes before "Ev"
        // because m precedes v, which places Émile between Adam and Eva.
        QTest::newRow("élèves: accent sorts next to its letter")
            << false << QStringList{"Eva", "Zoé", "Adam"} << "Émile" << ""
            << QStringList{"Adam", "Émile", "Eva", "Zoé"};
        // "Léo|Max" contains a character the validator refuses. The duplicate text still wins
        // because the duplicate test runs before the validator.
        QTest::newRow("élèves: duplicate test comes before the validator")
            << false << QStringList{"Léo|Max"} << "Léo|Max" << dejaEleve << QStringList{"Léo|Max"};
        // The expected texts rely on autresClasses() having other class registers list Paul in
        // CM2, Léa in CE1 and CM2, and Léo Marin in CM2.
        QTest::newRow("élèves: a name another class lists")
            << false << QStringList{"Zoé"} << "Paul" << homonyme("Paul", "la classe CM2") << QStringList{"Zoé"};
        // A match in other classes ignores letter case ("léa" finds Léa). Two matching classes are
        // named together in one text.
        QTest::newRow("élèves: two other classes list it, letter case aside")
            << false << QStringList{} << "léa" << homonyme("léa", "les classes CE1 et CM2") << QStringList{};
        // Unlike class names, student names in the same register compare without letter case. So
        // ZOÉ is refused as a duplicate of Zoé.
        QTest::newRow("élèves: the same name but for letter case")
            << false << QStringList{"Zoé"} << "ZOÉ" << dejaEleve << QStringList{"Zoé"};
        // A typed name that already holds a space gets its own full text. homonyme's wording is
        // not used for it.
        QTest::newRow("élèves: a name with a surname is offered no initial")
            << false << QStringList{"Zoé"} << "Léo Marin"
            << "Il y a déjà un élève « Léo Marin » dans la classe CM2 : tes résultats et les siens seraient "
               "mélangés. Demande à ton enseignant comment écrire ton nom."
            << QStringList{"Zoé"};
        // With an initial the name no longer matches the other class's Léa, so it is accepted and
        // sorts before Zoé.
        QTest::newRow("élèves: with an initial it is another child")
            << false << QStringList{"Zoé"} << "Léa B." << "" << QStringList{"Léa B.", "Zoé"};
        // Léa is also listed by other classes. The own-register duplicate test answers first, so
        // only the duplicate text shows.
        QTest::newRow("élèves: a name in its own class only is a duplicate, no more")
            << false << QStringList{"Léa"} << "Léa" << dejaEleve << QStringList{"Léa"};
        // The class dialog compares only with class names. A student listed elsewhere does not
        // block a class called Paul.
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
        // Runs before the register is written, so the other-class names exist when Ajouter checks
        // homonyms.
        autresClasses();
        // The exact bytes are kept so the register can be compared byte for byte afterwards:
        // Ajouter must not write.
        const QByteArray avant = lignesCRLF(registre);
        QVERIFY(ecrireOctets(fichierDe(classe), avant));
        Banc &b = banc(classe);
        // The class register is snapshotted too. Rows of the student dialog then also prove that
        // CLASSES is left untouched.
        const QByteArray avantClasses = octetsDe(fichiers::fichierClasses);
        b.ouvrir(classe);
        taper(b.saisie(classe), tape);
        b.ajouter(classe);
        QCOMPARE(b.messages(), message.isEmpty() ? QStringList() : QStringList(message));
        QCOMPARE(textesDe(b.liste(classe)), liste);
        // The box is emptied whether the name was accepted or refused.
        QCOMPARE(b.saisie(classe)->text(), QString());
        QCOMPARE(octetsDe(fichierDe(classe)), avant);
        QCOMPARE(octetsDe(fichiers::fichierClasses), avantClasses);
    }

    // Each forbidden-character name makes two rows, one per dialog, giving 16 rows. The other rows
    // cover reserved, invisible, unencodable, too-long and program-file names.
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
        // The class case uses 250 characters and the student case 300. Each length is simply above
        // what that register's name may hold.
        QTest::newRow("classes: too long for its register") << true << QString(250, u'a') << "il est trop long.";
        QTest::newRow("élèves: device name") << false << "CON" << reserve;
        // A device name stays reserved with an extension attached.
        QTest::newRow("élèves: device name with extension") << false << "nul.txt" << reserve;
        QTest::newRow("élèves: dot dot") << false << ".." << reserve;
        QTest::newRow("élèves: not in the code page")
            << false << "Łucja" << "il contient un caractère que le programme ne sait pas enregistrer.";
        QTest::newRow("élèves: invisible character") << false << QStringLiteral("Léo\tB")
                                                     << "il contient un caractère invisible.";
        // These rows refuse student names that would land on a file the program already keeps for
        // itself.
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
        // No register is written here, so the list opens empty. The count of 0 afterwards shows
        // that the refused name was not added.
        Banc &b = banc(classe);
        b.ouvrir(classe);
        b.saisie(classe)->setText(nom);
        b.ajouter(classe);
        // The Erreur text is always the fixed prefix followed by the row's reason.
        QCOMPARE(b.messages(), QStringList(QStringLiteral("Ce nom ne peut pas être utilisé : ") + raison));
        QCOMPARE(b.liste(classe)->count(), 0);
        QCOMPARE(b.saisie(classe)->text(), QString());
    }

    // Every row types a name and clicks OK without choosing one in the list. The register is the
    // same four lines for both dialogs.
    void ok_data()
    {
        QTest::addColumn<bool>("classe");
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("message");
        QTest::newRow("classes: empty") << true << "" << "Tu n'as pas cliqué sur le nom de ta classe !";
        QTest::newRow("classes: never added")
            << true << "CE2" << "Tu n'as pas cliqué sur Ajouter ; le nom de ta classe n'est pas dans la liste !";
        // OK compares with letter case for classes: "cm1" is not the listed "CM1".
        QTest::newRow("classes: other case is another name")
            << true << "cm1" << "Tu n'as pas cliqué sur Ajouter ; le nom de ta classe n'est pas dans la liste !";
        // "CM1/2" is in the register because it was written there directly, yet OK still runs it
        // through the validator and refuses it.
        QTest::newRow("classes: name edited by hand that cannot be a file") << true << "CM1/2" << interdit;
        QTest::newRow("élèves: empty") << false << "" << "Tu n'as pas cliqué sur ton nom !";
        QTest::newRow("élèves: never added")
            << false << "Léo" << "Tu n'as pas cliqué sur Ajouter ; ton nom n'est pas dans la liste !";
        QTest::newRow("élèves: name edited by hand that cannot be a file") << false << "CM1/2" << interdit;
        // Paul is in this student register, but another class lists him too. OK refuses with
        // homonymeListe's text.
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
        // The list holds one name for each refusal that depends on the register's contents: case,
        // hand-edited invalid name, and homonym.
        const QByteArray avant = lignesCRLF({QStringLiteral("CM1"), QStringLiteral("CM1/2"), QStringLiteral("Paul"),
                                             QStringLiteral("Zoé")});
        Banc &b = banc(classe);
        QVERIFY(ecrireOctets(fichierDe(classe), avant));
        b.ouvrir(classe);
        taper(b.saisie(classe), tape);
        b.ok(classe);
        QCOMPARE(b.messages(), QStringList(message));
        QVERIFY(b.dialogue(classe));
        // The typed text survives the refusal, so the child can correct it.
        QCOMPARE(b.saisie(classe)->text(), tape);
        QVERIFY(!b.principale()->isEnabled());
        QCOMPARE(octetsDe(fichierDe(classe)), avant);
        // The label that shows the chosen class or student stays empty: nothing was chosen.
        QCOMPARE(b.texte(classe ? QStringLiteral("lblClasse") : QStringLiteral("lblNomEleve")), QString());
    }

    // The three ways to leave the dialog must all end the same way when the list is empty.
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
        // No student register is written. That the register file still does not exist afterwards
        // shows that leaving wrote nothing.
        Banc &b = banc(false);
        b.ouvrir(false);
        QCOMPARE(b.liste(false)->count(), 0);
        // On an empty list, OK closes the dialog just as Esc and the close box do, instead of
        // asking for a name.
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
        // The class label keeps the value it had before the dialog opened.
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

    // ouverture is the register at opening, and ajoute the name typed and added (empty for none).
    // choisi is the name clicked. autrePoste is the other PC's register (empty means the file was
    // removed). ecrit is the expected register after OK.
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
            // The lambda prefixes each row name with its kind, so both dialogs get the same four
            // cases.
            const auto ligne = [&](const char *nom) -> QTestData & {
                return QTest::newRow(qPrintable(sorte + QLatin1String(nom)));
            };
            ligne("another PC added another name")
                << classe << ancien << "Léa" << "Léa" << QStringList{"Ancien", "Noé"}
                << QStringList{"Ancien", "Léa", "Noé"};
            // Both sides added Léa. The merge writes it once.
            ligne("another PC added the same name")
                << classe << ancien << "Léa" << "Ancien" << QStringList{"Ancien", "Léa"}
                << QStringList{"Ancien", "Léa"};
            // Opened with Ancien, Max and Zoé, the other PC cut the register to Max. OK writes Max
            // plus the chosen Zoé, and Ancien stays deleted.
            ligne("another PC deleted a name: it stays deleted, the chosen one is listed")
                << classe << QStringList{"Ancien", "Max", "Zoé"} << "" << "Zoé" << QStringList{"Max"}
                << QStringList{"Max", "Zoé"};
            // The register was removed. Only Léa, added and chosen here, is written; Ancien is not
            // brought back.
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
        // The disk changes after Ajouter and before the click and OK. Only the merge done at OK
        // can see the change.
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
        // A lock naming another machine is planted at the lock path, so it is not treated as this
        // process's own.
        QVERIFY(ecrireOctets(verrou, "4242\ntabulo\nposte-7\nautre-machine\nautre-demarrage\n"));
        const auto delais = fichiers::detail::delaisVerrou();
        // The delays are shortened so OK gives up quickly. The saved values are put back right
        // after, before any check can fail and skip the restore.
        fichiers::detail::reglerDelaisVerrou({std::chrono::milliseconds(300), std::chrono::minutes(1)});
        b.ok(false);
        fichiers::detail::reglerDelaisVerrou(delais);
        QCOMPARE(b.messages().size(), 1);
        // Only the start is compared. The text may carry more after the standard busy message.
        QVERIFY2(b.messages().first().startsWith(
                     fichiers::messageDefaut(fichiers::Defaut::Occupe, fichierDe(false))),
                 qPrintable(b.messages().first()));
        QVERIFY(b.dialogue(false));
        QCOMPARE(octetsDe(fichierDe(false)), avant);
        // With the planted lock gone, the same OK succeeds and writes Ancien, then Léa.
        QVERIFY(QFile::remove(verrou));
        b.ok(false);
        QVERIFY(!b.dialogue(false));
        QCOMPARE(octetsDe(fichierDe(false)), lignesCRLF({QStringLiteral("Ancien"), QStringLiteral("Léa")}));
    }

    // Three different inputs must give the same bytes. The last row checks that an empty line
    // survives.
    void ordreEcrit_data()
    {
        QTest::addColumn<QStringList>("registre");
        QTest::addColumn<QStringList>("ajoutes");
        QTest::addColumn<QByteArray>("ecrit");
        // The order ignores case (adam before Bruno) and places accents with their letter: Élise
        // before Emile, since "l" precedes "m". It breaks the cm1/CM1 tie the same fixed way.
        const QByteArray attendu = lignesCRLF({"adam", "Bruno", "cm1", "CM1", "Élise", "Emile", "Zoé"});
        QTest::newRow("unsorted register") << QStringList{"Zoé", "CM1", "Emile", "Bruno", "cm1", "Élise", "adam"}
                                           << QStringList{} << attendu;
        QTest::newRow("names added one by one") << QStringList{"CM1"}
                                                << QStringList{"Zoé", "Emile", "Bruno", "cm1", "Élise", "adam"}
                                                << attendu;
        QTest::newRow("same names added in the other order")
            << QStringList{} << QStringList{"adam", "Élise", "cm1", "Bruno", "Emile", "CM1", "Zoé"} << attendu;
        // The empty line sorts first, then CE1 before CM1.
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
        // CM1 is in every row's list. Choosing it lets OK succeed, and the label then shows it.
        b.cliquerNom(true, QStringLiteral("CM1"));
        b.ok(true);
        QCOMPARE(b.messages(), QStringList());
        QCOMPARE(octetsDe(fichiers::fichierClasses), ecrit);
        QCOMPARE(b.texte(QStringLiteral("lblClasse")), QStringLiteral("CM1"));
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
        // A folder is made under the register's own name before the menu opens the dialog.
        QVERIFY(QDir().mkdir(fichierDe(classe)));
        classe ? b.menuClasses() : b.menuEleves();
        QCOMPARE(b.messages().size(), 1);
        // The message names the path between French guillemets.
        QVERIFY2(b.messages().constFirst().contains(QStringLiteral("« ") + fichierDe(classe) + QStringLiteral(" »")),
                 qPrintable(b.messages().constFirst()));
        QVERIFY(!b.dialogue(classe));
        QVERIFY(b.principale()->isEnabled());
        // The folder is left in place: nothing tries to remove it or write over it.
        QVERIFY(QFileInfo(fichierDe(classe)).isDir());
    }
};

// QTEST_MAIN builds the application object the widgets need and runs every private slot in turn.
QTEST_MAIN(TestReglesRegistres)
#include "tst_regles_registres.moc"
