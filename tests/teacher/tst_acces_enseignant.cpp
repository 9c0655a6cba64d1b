// SPDX-License-Identifier: GPL-3.0-or-later
// Guards the locks of the teacher entries (acces:: and the handlers that
// switch them) through the real main window's menus, dialogs and game: after
// each event, each of the eight teacher entries is on, off or as it was, as
// the rows below give, and the main window is enabled again.

#include "BancTabulo4.h"
#include "EssaisEnseignant.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace tabulo;
using namespace tabulo::essais;
using enum EntreeEnseignant;

namespace {

// Events whose effect on the eight locks each data row checks; the switch in tableDesAcces drives
// each one through the real window.
enum class Evenement {
    MenuMotDePasse,   // the click on the menu entry, dialog left open
    MotDePasseOK,     // text typed, OK clicked
    MotDePasseAnnuler,
    MotDePasseEchap,
    MotDePasseFerme, // the title-bar close box
    ResultatsTable,
    ResultatsEleve,
    SuppressionEleve,
    SuppressionClasse,
    EleveDefaut,
    EnleverDefaut,
    ChangerMotDePasse, // opened, then Annuler
    ChoixClasse,       // the Elèves entry, then a class chosen
    ChoixEleve,        // the Elèves entry, then the student chosen; no results file
    ChoixEleveAyantJoue, // the same, for a student with a results file
    Jouer,             // a table clicked, then cmdJouer
    FinPartie,         // the 20th answer of a game
    ImpressionEleve,
    ImpressionTable,
};

// Only the two print events show a notice, with the Avis style and the application title; every
// other expected box is an Erreur titled "Erreur".
bool impression(Evenement e)
{
    return e == Evenement::ImpressionEleve || e == Evenement::ImpressionTable;
}

// The dialog's edit box given a name, Ajouter, the name again and OK.
void choisirNom(const char *dialogue, const QString &nom)
{
    // The name is typed, added with cmdAjouter, typed again so it is the current entry, then
    // confirmed with OK; the dialog must have closed after OK.
    QWidget *fenetre = fenetreVisible(QString::fromUtf8(dialogue));
    QVERIFY2(fenetre, dialogue);
    auto *saisie = fenetre->findChild<QLineEdit *>();
    QTest::keyClicks(saisie, nom);
    cliquer(fenetre, "cmdAjouter");
    QTest::keyClicks(saisie, nom);
    cliquer(fenetre, "cmdOK");
    QVERIFY(!fenetreVisible(QString::fromUtf8(dialogue)));
}

// The entry whose click is the event; it is on before the click.
std::optional<EntreeEnseignant> entreeCliquee(Evenement e)
{
    // Events that are clicks on a teacher entry map to that entry. In the all-off pass it is
    // switched on first, so the click can act. Password, choice, game and password-change events
    // map to none.
    switch (e) {
    case Evenement::ResultatsTable: return ResultatsEleves;
    case Evenement::ResultatsEleve: return LectResultElevChoisi;
    case Evenement::SuppressionEleve: return SupResultElevChoisi;
    case Evenement::SuppressionClasse: return SuppResultatsEleves;
    case Evenement::EleveDefaut: return EleveDefaut;
    case Evenement::EnleverDefaut: return EnleverEleveDefaut;
    case Evenement::ImpressionEleve: return ImpResultElevChoisi;
    case Evenement::ImpressionTable: return ImpResultatsEleves;
    default: return std::nullopt;
    }
}

} // namespace

// Lets QTest::addColumn and QFETCH carry Evenement values.
Q_DECLARE_METATYPE(Evenement)

class TestAccesEnseignant : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before every row, so no row reads settings left by another run.
    void initTestCase() { isolerReglages(); }
    void tableDesAcces_data();
    void tableDesAcces();
};

void TestAccesEnseignant::tableDesAcces_data()
{
    // One row per event; classe and eleve are what the window has chosen before the event, and
    // tape is what is typed into the password box.
    QTest::addColumn<Evenement>("evenement");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("eleve");
    QTest::addColumn<QString>("tape");
    // After the event, per column L IE R IT SE ST D ND: 1 on, 0 off, - as it was.
    QTest::addColumn<QString>("apres");
    QTest::addColumn<QString>("message"); // the one box shown, if any (an error, or the printer notice)

    // The texts the rows expect: CM1 and Anne are the chosen class and student, bon is accepted
    // and faux is the error box for any other text.
    const QString cm1 = QStringLiteral("CM1");
    const QString anne = QStringLiteral("Anne");
    const QString bon = QStringLiteral("TK58WHMD");
    const QString faux = QStringLiteral("Vous n'avez pas tapé le bon mot de passe !");
    using E = Evenement;

    // Opening the dialog alone already turns IE and R on, even before OK.
    QTest::newRow("menu entry: IE and R on before any password") << E::MenuMotDePasse << cm1 << anne << QString() << "-11-----" << QString();
    QTest::newRow("right password, class and student") << E::MotDePasseOK << cm1 << anne << bon << "-1111111" << QString();
    QTest::newRow("right password, class only") << E::MotDePasseOK << cm1 << QString() << bon << "-0110111" << QString();
    // With no class, R, IT, ST, D and ND stay off while IE and SE come on; L is always left to its
    // start.
    QTest::newRow("right password, student only: D and ND follow the class") << E::MotDePasseOK << QString() << anne << bon << "-1001000" << QString();
    QTest::newRow("right password, nothing chosen") << E::MotDePasseOK << QString() << QString() << bon << "-0000000" << QString();
    // A refused password turns every entry off except SE, which keeps its start; each row varies
    // one thing: case, a leading or trailing blank, nothing typed, one letter missing.
    QTest::newRow("wrong: small letters") << E::MotDePasseOK << cm1 << anne << "tk58whmd" << "-000-000" << faux;
    QTest::newRow("wrong: blank before") << E::MotDePasseOK << cm1 << anne << " TK58WHMD" << "-000-000" << faux;
    QTest::newRow("wrong: blank after") << E::MotDePasseOK << cm1 << anne << "TK58WHMD " << "-000-000" << faux;
    QTest::newRow("wrong: empty box") << E::MotDePasseOK << cm1 << anne << QString() << "-000-000" << faux;
    QTest::newRow("wrong: one character short") << E::MotDePasseOK << cm1 << anne << "TK58WHM" << "-000-000" << faux;
    // Every way out of the dialog without OK gives the same locks as a wrong password, but shows
    // no box.
    QTest::newRow("Annuler, even with the right password typed") << E::MotDePasseAnnuler << cm1 << anne << bon << "-000-000" << QString();
    QTest::newRow("Esc is Annuler") << E::MotDePasseEchap << cm1 << anne << bon << "-000-000" << QString();
    QTest::newRow("close box is Annuler") << E::MotDePasseFerme << cm1 << anne << bon << "-000-000" << QString();
    QTest::newRow("all students' results for a table") << E::ResultatsTable << cm1 << anne << QString() << "-0000000" << QString();
    QTest::newRow("chosen student's results change nothing") << E::ResultatsEleve << cm1 << anne << QString() << "--------" << QString();
    // Cancelling a deletion at its confirmation still leaves all eight entries off, L included.
    QTest::newRow("student deletion, cancelled") << E::SuppressionEleve << cm1 << anne << QString() << "00000000" << QString();
    QTest::newRow("class deletion, cancelled") << E::SuppressionClasse << cm1 << anne << QString() << "00000000" << QString();
    // Without a class there is no confirmation, only this error box.
    QTest::newRow("class deletion, no class chosen") << E::SuppressionClasse << QString() << anne << QString() << "00000000" << "Vous n'avez pas choisi la classe !";
    QTest::newRow("set the default student") << E::EleveDefaut << cm1 << anne << QString() << "00000000" << QString();
    QTest::newRow("remove the default student (there is none)") << E::EnleverDefaut << cm1 << anne << QString() << "00000000" << QString();
    QTest::newRow("password change, cancelled, switches nothing") << E::ChangerMotDePasse << cm1 << anne << QString() << "--------" << QString();
    // The choice events switch only L, according to whether the student has a results file.
    QTest::newRow("class entry and a class chosen: L off") << E::ChoixClasse << cm1 << anne << QString() << "0-------" << QString();
    QTest::newRow("student chosen without a results file: L off") << E::ChoixEleve << cm1 << anne << QString() << "0-------" << QString();
    QTest::newRow("student chosen who has played: L on") << E::ChoixEleveAyantJoue << cm1 << anne << QString() << "1-------" << QString();
    // Starting a game turns every entry off except IT, which keeps its start.
    QTest::newRow("cmdJouer: all off but IT") << E::Jouer << cm1 << anne << QString() << "000-0000" << QString();
    QTest::newRow("end of a game: L on, D and ND off") << E::FinPartie << cm1 << anne << QString() << "1-----00" << QString();
    const QString prete = QStringLiteral("L'imprimante est-elle prête ?");
    // Both print events leave L at its start, turn the rest off and show only the printer notice.
    QTest::newRow("chosen student's report: all off but L") << E::ImpressionEleve << cm1 << anne << QString() << "-0000000" << prete;
    QTest::newRow("class report for a table: all off but L") << E::ImpressionTable << cm1 << anne << QString() << "-0000000" << prete;
}

void TestAccesEnseignant::tableDesAcces()
{
    // Each row is run twice, so a "-" cell is tested as keeping both an on and an off start.
    QFETCH(Evenement, evenement);
    QFETCH(QString, classe);
    QFETCH(QString, eleve);
    QFETCH(QString, tape);
    QFETCH(QString, apres);
    QFETCH(QString, message);

    // From all on, then from all off but the entry clicked: a "-" cell must
    // keep either state.
    for (const bool avant : {true, false}) {
        // Made inside the loop, so each pass gets its own DossierDeTravail and window; a results
        // file written in the first pass cannot be seen by the second.
        const DossierDeTravail dossier;
        // A printer double is passed, so the print rows do not use the system's printer.
        BancTabulo4 b({.imprimante = std::make_unique<ImprimanteDouble>()});
        Tabulo4 &f = *b.fenetre;
        // Class, shown student and student name are all set, so the handlers see the same choice
        // whichever one they read.
        f.setClasse(classe);
        f.setEleveAffiche(eleve);
        f.setNomEleve(eleve);
        for (EntreeEnseignant e : entreesEnseignant)
            f.setEntreeActive(e, avant || entreeCliquee(evenement) == e);
        // Deletions are cancelled at their confirmation.
        b.boites.reponses = {ReponseMessage::Annuler};

        // Each case performs one event and leaves any window it opened for the final Escape loop.
        switch (evenement) {
        case Evenement::MenuMotDePasse:
        case Evenement::MotDePasseOK:
        case Evenement::MotDePasseAnnuler:
        case Evenement::MotDePasseEchap:
        case Evenement::MotDePasseFerme: {
            // Password events need no confirmation, so the queued Annuler is dropped and a wrong
            // password's error box is the only box recorded.
            b.boites.reponses.clear();
            b.cliquerMenu("mnuMotDePasse");
            QWidget *dialogue = fenetreVisible(QStringLiteral("frmMotDePasse"));
            QVERIFY(dialogue);
            // The main window stays disabled while the password dialog is open; the final check
            // makes sure it is enabled again.
            QVERIFY(!f.isEnabled());
            auto *txt = dialogue->findChild<QLineEdit *>(QStringLiteral("txtMotDePasse"));
            QVERIFY(txt && txt->text().isEmpty());
            QTest::keyClicks(txt, tape);
            // MenuMotDePasse stops with the dialog still open; the Escape loop at the end closes
            // it.
            if (evenement == Evenement::MenuMotDePasse)
                break;
            if (evenement == Evenement::MotDePasseOK) {
                cliquer(dialogue, "cmdOK");
                garderOrigine();
            } else if (evenement == Evenement::MotDePasseAnnuler)
                cliquer(dialogue, "cmdAnnuler");
            else if (evenement == Evenement::MotDePasseEchap)
                QTest::keyClick(txt, Qt::Key_Escape);
            else
                dialogue->close();
            // OK, Annuler, Escape and the close box must all close the dialog.
            QVERIFY(!fenetreVisible(QStringLiteral("frmMotDePasse")));
            break;
        }
        // The reading events also check that their window opened, because its Escape is what
        // enables the main window again.
        case Evenement::ResultatsTable:
            b.cliquerMenu("mnuResTable2");
            QVERIFY(fenetreVisible(QStringLiteral("frmLectResultEleves")));
            break;
        case Evenement::ResultatsEleve:
            b.cliquerMenu("mnuLectResultElevChoisi");
            QVERIFY(fenetreVisible(QStringLiteral("frmLecResElCh")));
            break;
        case Evenement::SuppressionEleve: b.cliquerMenu("mnuSupResultElevChoisi"); break;
        case Evenement::SuppressionClasse: b.cliquerMenu("mnuSuppResultatsEleves"); break;
        case Evenement::EleveDefaut: b.cliquerMenu("mnuEleveDefaut"); break;
        case Evenement::EnleverDefaut: b.cliquerMenu("mnuEnleverEleveDefaut"); break;
        // Annuler is clicked at once, so the row shows that opening the dialog changes no lock.
        case Evenement::ChangerMotDePasse: {
            b.cliquerMenu("mnuChangerMotDePasse");
            QWidget *dialogue = fenetreVisible(QStringLiteral("frmChangerMotDePasse"));
            QVERIFY(dialogue);
            cliquer(dialogue, "cmdAnnuler");
            break;
        }
        case Evenement::ChoixClasse:
            b.cliquerMenu("mnuEntChoixClasse");
            choisirNom("frmEntreeChoixClasse", classe);
            break;
        case Evenement::ChoixEleveAyantJoue:
            // The written record has the same text as r7a, a table 7 record, followed by an empty
            // line; the file exists before the choice, which turns L on.
            QVERIFY(ecrireOctets(eleve + QStringLiteral(".txt"), " 7    15    92    150   05/03/2008\r\n\r\n"));
            [[fallthrough]];
        case Evenement::ChoixEleve:
            b.cliquerMenu("mnuEntChoixNomElev");
            choisirNom("frmEntChoixNomElev", eleve);
            break;
        case Evenement::Jouer:
        case Evenement::FinPartie: {
            // The list is turned on directly, then its sixth item is clicked and cmdJouer starts
            // the game.
            auto *tables = f.findChild<QListWidget *>(QStringLiteral("ListeTables"));
            f.setListeTablesActive(true);
            QTest::mouseClick(tables->viewport(), Qt::LeftButton, {},
                              tables->visualItemRect(tables->item(5)).center());
            QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("cmdJouer")), Qt::LeftButton);
            if (evenement == Evenement::Jouer)
                break;
            // The teacher may have unlocked entries during the game.
            for (EntreeEnseignant e : entreesEnseignant)
                f.setEntreeActive(e, avant);
            // Each of the 20 answers is a click on cmdNombre1, followed by four direct calls to
            // Rayon_Timer, so the game moves on without waiting for a real timer.
            auto *juste = f.findChild<QPushButton *>(QStringLiteral("cmdNombre1"));
            for (int reponse = 0; reponse < 20; ++reponse) {
                QTest::mouseClick(juste, Qt::LeftButton);
                for (int top = 0; top < 4; ++top)
                    f.Rayon_Timer();
            }
            // The finished game must have written the student's results file in the working
            // folder.
            QVERIFY(QFile::exists(eleve + QStringLiteral(".txt")));
            break;
        }
        case Evenement::ImpressionEleve: b.cliquerMenu("mnuImpResultElevChoisi"); break;
        case Evenement::ImpressionTable: b.cliquerMenu("mnuImpTable7"); break;
        }

        // Column i of apres checks entreesEnseignant[i]. A "-" expects the state set at the start.
        // Example: "--------" for ResultatsEleve, from all off, expects only L on, because L was
        // the entry clicked.
        for (int i = 0; i < 8; ++i) {
            const QChar attendu = apres.at(i);
            const EntreeEnseignant entree = entreesEnseignant[i];
            const bool voulu = attendu == u'-' ? (avant || entreeCliquee(evenement) == entree) : attendu == u'1';
            QVERIFY2(f.entreeActive(entree) == voulu,
                     qPrintable(QStringLiteral("column %1, starting from all %2").arg(i + 1).arg(avant ? "on" : "off")));
        }

        // Only a deletion with a class to act on asks for confirmation, and that box is recorded
        // too. Example: SuppressionClasse with CM1 gives the confirmation plus no message, so 1
        // box; with no class it gives the error and no confirmation, so also 1.
        const bool confirmation = evenement == Evenement::SuppressionEleve
                               || (evenement == Evenement::SuppressionClasse && !classe.isEmpty());
        QCOMPARE(b.boites.messages.size(), (message.isEmpty() ? 0 : 1) + (confirmation ? 1 : 0));
        // When a message is expected it is the first box recorded, checked by style, text and
        // title.
        if (!message.isEmpty()) {
            const bool avis = impression(evenement);
            QCOMPARE(b.boites.messages.first().style, avis ? StyleMessage::Avis : StyleMessage::Erreur);
            QCOMPARE(b.boites.messages.first().invite, message);
            QCOMPARE(b.boites.messages.first().titre,
                     avis ? QStringLiteral("Tabulo Tables de multiplication") : QStringLiteral("Erreur"));
        }

        // Whatever window the event opened, its closing button gives the
        // main window back.
        for (const char *nom : {"frmMotDePasse", "frmLectResultEleves", "frmLecResElCh"}) {
            // Escape closes whichever of these windows the event left open; the other events leave
            // none open.
            if (QWidget *w = fenetreVisible(QString::fromUtf8(nom)))
                QTest::keyClick(w, Qt::Key_Escape);
        }
        // Checked in both passes, after any window has been closed.
        QVERIFY(f.isEnabled());
    }
}

// Makes the QApplication and runs the test, both passes for each row.
QTEST_MAIN(TestAccesEnseignant)
#include "tst_acces_enseignant.moc"
