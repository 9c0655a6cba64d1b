// Guards the teacher lock table through the real main window's menus,
// dialogs and game: after each event, each of the eight teacher entries is
// on, off or as it was, exactly as the table gives, and the main window is
// enabled again.

#ifndef Q_MOC_RUN
#include "BancTabulo4.h"
#endif

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace tabulo;
using namespace tabulo::essais;
using enum EntréeEnseignant;

namespace {

// Each value is one event of the lock table. The switch in tableDesVerrous drives the main window
// differently for each value, and every data row pairs one value with the eight states it expects
// afterwards.
enum class Évènement {
    MenuMotDePasse,   // the click on the menu entry, dialog left open
    MotDePasseOK,     // text typed, OK clicked
    MotDePasseAnnuler,
    MotDePasseÉchap,
    MotDePasseFermé, // the title-bar close box
    RésultatsTable,
    RésultatsÉlève,
    SuppressionÉlève,
    SuppressionClasse,
    ÉlèveDéfaut,
    EnleverDéfaut,
    ChangerMotDePasse, // opened, then Annuler
    ChoixClasse,       // the Elèves entry, then a class chosen
    ChoixÉlève,        // the Elèves entry, then the student chosen; no results file
    ChoixÉlèveAyantJoué, // the same, for a student with a results file
    Jouer,             // a table clicked, then cmdJouer
    FinPartie,         // the 20th answer of a game
    ImpressionÉlève,
    ImpressionTable,
};

// True only for the two report events. Their one box is the printer notice, in the Avis style
// under the program's title, rather than an Erreur box.
bool impression(Évènement é)
{
    return é == Évènement::ImpressionÉlève || é == Évènement::ImpressionTable;
}

// The dialog's edit box given a name, Ajouter, the name again and OK.
void choisirNom(const char *dialogue, const QString &nom)
{
    // The dialog is found by its object name among the visible windows, and its first QLineEdit
    // child takes the typing.
    QWidget *fenêtre = fenêtreVisible(QString::fromUtf8(dialogue));
    QVERIFY2(fenêtre, dialogue);
    auto *saisie = fenêtre->findChild<QLineEdit *>();
    QTest::keyClicks(saisie, nom);
    cliquer(fenêtre, "cmdAjouter");
    QTest::keyClicks(saisie, nom);
    cliquer(fenêtre, "cmdOK");
    // OK must have closed the dialog; otherwise the event is not finished and the states read
    // later would not be its result.
    QVERIFY(!fenêtreVisible(QString::fromUtf8(dialogue)));
}

// The entry whose click is the event; it is on before the click.
std::optional<EntréeEnseignant> entréeCliquée(Évènement é)
{
    // Maps each event that is a click on a teacher entry to that entry. Password, choice and game
    // events give nullopt, so the comparisons with an entry below are false for them. For example,
    // SuppressionÉlève gives SupRésultElevChoisi, which is the only entry left on when the pass
    // starts from all off.
    switch (é) {
    case Évènement::RésultatsTable: return RésultatsElèves;
    case Évènement::RésultatsÉlève: return LectRésultElèvChoisi;
    case Évènement::SuppressionÉlève: return SupRésultElevChoisi;
    case Évènement::SuppressionClasse: return SuppRésultatsElèves;
    case Évènement::ÉlèveDéfaut: return EleveDefaut;
    case Évènement::EnleverDéfaut: return EnleverEleveDefaut;
    case Évènement::ImpressionÉlève: return ImpRésultElèvChoisi;
    case Évènement::ImpressionTable: return ImpRésultatsElèves;
    default: return std::nullopt;
    }
}

} // namespace

// Lets QTest::addColumn and QFETCH carry Évènement values in the data rows.
Q_DECLARE_METATYPE(Évènement)

class TestVerrous : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before any data row, so every row and both passes share what it sets up.
    void initTestCase() { isolerRéglages(); }
    void tableDesVerrous_data();
    void tableDesVerrous();
};

// Each row gives the event, the class and student set on the main window, the text typed into the
// password box, the expected eight states, and the one message box expected, if any.
void TestVerrous::tableDesVerrous_data()
{
    QTest::addColumn<Évènement>("évènement");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("élève");
    QTest::addColumn<QString>("tapé");
    // After the event, per column L IE R IT SE ST D ND: 1 on, 0 off, - as it was.
    QTest::addColumn<QString>("après");
    QTest::addColumn<QString>("message"); // the one box shown, if any (an error, or the printer notice)

    const QString cm1 = QStringLiteral("CM1");
    const QString anne = QStringLiteral("Anne");
    const QString bon = QStringLiteral("TK58WHMD");
    // The exact text of the error box expected for every wrong password row.
    const QString faux = QStringLiteral("Vous n'avez pas tapé le bon mot de passe !");
    using É = Évènement;

    // Only opening the dialog: columns 2 and 3 (IE and R) come on, and the other six keep the
    // state they started from.
    QTest::newRow("menu entry: IE and R on before any password") << É::MenuMotDePasse << cm1 << anne << QString() << "-11-----" << QString();
    QTest::newRow("right password, class and student") << É::MotDePasseOK << cm1 << anne << bon << "-1111111" << QString();
    // With a class but no student, IE and SE come off, while R, IT, ST, D and ND come on.
    QTest::newRow("right password, class only") << É::MotDePasseOK << cm1 << QString() << bon << "-0110111" << QString();
    QTest::newRow("right password, student only: D and ND follow the class") << É::MotDePasseOK << QString() << anne << bon << "-1001000" << QString();
    QTest::newRow("right password, nothing chosen") << É::MotDePasseOK << QString() << QString() << bon << "-0000000" << QString();
    // Each wrong password gives "-000-000": L and SE keep their state, the other six go off, and
    // the Erreur box appears.
    QTest::newRow("wrong: small letters") << É::MotDePasseOK << cm1 << anne << "tk58whmd" << "-000-000" << faux;
    QTest::newRow("wrong: blank before") << É::MotDePasseOK << cm1 << anne << " TK58WHMD" << "-000-000" << faux;
    QTest::newRow("wrong: blank after") << É::MotDePasseOK << cm1 << anne << "TK58WHMD " << "-000-000" << faux;
    QTest::newRow("wrong: empty box") << É::MotDePasseOK << cm1 << anne << QString() << "-000-000" << faux;
    QTest::newRow("wrong: one character short") << É::MotDePasseOK << cm1 << anne << "TK58WHM" << "-000-000" << faux;
    // Cancelling in any of the three ways gives the same states as a wrong password, but shows no
    // box.
    QTest::newRow("Annuler, even with the right password typed") << É::MotDePasseAnnuler << cm1 << anne << bon << "-000-000" << QString();
    QTest::newRow("Esc is Annuler") << É::MotDePasseÉchap << cm1 << anne << bon << "-000-000" << QString();
    QTest::newRow("close box is Annuler") << É::MotDePasseFermé << cm1 << anne << bon << "-000-000" << QString();
    QTest::newRow("all students' results for a table") << É::RésultatsTable << cm1 << anne << QString() << "-0000000" << QString();
    QTest::newRow("chosen student's results change nothing") << É::RésultatsÉlève << cm1 << anne << QString() << "--------" << QString();
    // A cancelled deletion still turns all eight entries off, L included. Its confirmation box is
    // counted separately, not in the message column.
    QTest::newRow("student deletion, cancelled") << É::SuppressionÉlève << cm1 << anne << QString() << "00000000" << QString();
    QTest::newRow("class deletion, cancelled") << É::SuppressionClasse << cm1 << anne << QString() << "00000000" << QString();
    // Without a class, the deletion stops at this error box, and no confirmation is shown.
    QTest::newRow("class deletion, no class chosen") << É::SuppressionClasse << QString() << anne << QString() << "00000000" << "Vous n'avez pas choisi la classe !";
    QTest::newRow("set the default student") << É::ÉlèveDéfaut << cm1 << anne << QString() << "00000000" << QString();
    QTest::newRow("remove the default student (there is none)") << É::EnleverDéfaut << cm1 << anne << QString() << "00000000" << QString();
    // "--------" means every entry must keep its starting state, whether that was all on or all
    // off but the clicked one.
    QTest::newRow("password change, cancelled, switches nothing") << É::ChangerMotDePasse << cm1 << anne << QString() << "--------" << QString();
    QTest::newRow("class entry and a class chosen: L off") << É::ChoixClasse << cm1 << anne << QString() << "0-------" << QString();
    QTest::newRow("student chosen without a results file: L off") << É::ChoixÉlève << cm1 << anne << QString() << "0-------" << QString();
    QTest::newRow("student chosen who has played: L on") << É::ChoixÉlèveAyantJoué << cm1 << anne << QString() << "1-------" << QString();
    // IT is the only column kept; the other seven go off.
    QTest::newRow("cmdJouer: all off but IT") << É::Jouer << cm1 << anne << QString() << "000-0000" << QString();
    QTest::newRow("end of a game: L on, D and ND off") << É::FinPartie << cm1 << anne << QString() << "1-----00" << QString();
    const QString prête = QStringLiteral("L'imprimante est-elle prête ?");
    QTest::newRow("chosen student's report: all off but L") << É::ImpressionÉlève << cm1 << anne << QString() << "-0000000" << prête;
    QTest::newRow("class report for a table: all off but L") << É::ImpressionTable << cm1 << anne << QString() << "-0000000" << prête;
}

// Each row runs twice, from all entries on and from all off but the clicked entry. Every pass
// builds a new working folder and bench, performs the event, then checks the eight states, the
// boxes shown, and that the main window is enabled again.
void TestVerrous::tableDesVerrous()
{
    QFETCH(Évènement, évènement);
    QFETCH(QString, classe);
    QFETCH(QString, élève);
    QFETCH(QString, tapé);
    QFETCH(QString, après);
    QFETCH(QString, message);

    // From all on, then from all off but the entry clicked: a "-" cell must
    // keep either state.
    for (const bool avant : {true, false}) {
        const DossierDeTravail dossier;
        BancTabulo4 b(std::make_unique<ImprimanteDouble>());
        Tabulo4 &f = *b.fenêtre;
        f.setClasse(classe);
        f.setÉlèveAffiché(élève);
        f.setNomElève(élève);
        // From all off, the clicked entry alone is switched on, because the click needs it
        // enabled.
        for (EntréeEnseignant e : entréesEnseignant)
            f.setEntréeActive(e, avant || entréeCliquée(évènement) == e);
        // Deletions are cancelled at their confirmation.
        b.boîtes.réponses = {RéponseMessage::Annuler};

        switch (évènement) {
        case Évènement::MenuMotDePasse:
        case Évènement::MotDePasseOK:
        case Évènement::MotDePasseAnnuler:
        case Évènement::MotDePasseÉchap:
        case Évènement::MotDePasseFermé: {
            b.boîtes.réponses.clear();
            b.cliquerMenu("mnuMotDePasse");
            QWidget *dialogue = fenêtreVisible(QStringLiteral("frmMotDePasse"));
            QVERIFY(dialogue);
            // While the password dialog is open, the main window is disabled. The check at the end
            // of the pass requires it back.
            QVERIFY(!f.isEnabled());
            auto *txt = dialogue->findChild<QLineEdit *>(QStringLiteral("txtMotDePasse"));
            // The box starts empty, so what OK receives is exactly `tapé`. For the "empty box"
            // row, that is nothing at all.
            QVERIFY(txt && txt->text().isEmpty());
            QTest::keyClicks(txt, tapé);
            // This event stops with the dialog still open. The Escape loop near the end closes it.
            if (évènement == Évènement::MenuMotDePasse)
                break;
            if (évènement == Évènement::MotDePasseOK)
                cliquer(dialogue, "cmdOK");
            else if (évènement == Évènement::MotDePasseAnnuler)
                cliquer(dialogue, "cmdAnnuler");
            else if (évènement == Évènement::MotDePasseÉchap)
                QTest::keyClick(txt, Qt::Key_Escape);
            else
                dialogue->close();
            // Each of the four ways out must leave the dialog closed.
            QVERIFY(!fenêtreVisible(QStringLiteral("frmMotDePasse")));
            break;
        }
        case Évènement::RésultatsTable:
            b.cliquerMenu("mnuRésTable2");
            QVERIFY(fenêtreVisible(QStringLiteral("frmLectRésultElèves")));
            break;
        case Évènement::RésultatsÉlève:
            b.cliquerMenu("mnuLectRésultElèvChoisi");
            QVERIFY(fenêtreVisible(QStringLiteral("frmLecRésElCh")));
            break;
        // Both deletions stop at their confirmation, which is answered with the queued Annuler.
        case Évènement::SuppressionÉlève: b.cliquerMenu("mnuSupRésultElevChoisi"); break;
        case Évènement::SuppressionClasse: b.cliquerMenu("mnuSuppRésultatsElèves"); break;
        case Évènement::ÉlèveDéfaut: b.cliquerMenu("mnuEleveDefaut"); break;
        case Évènement::EnleverDéfaut: b.cliquerMenu("mnuEnleverEleveDefaut"); break;
        case Évènement::ChangerMotDePasse: {
            b.cliquerMenu("mnuChangerMotDePasse");
            QWidget *dialogue = fenêtreVisible(QStringLiteral("frmChangerMotDePasse"));
            QVERIFY(dialogue);
            cliquer(dialogue, "cmdAnnuler");
            break;
        }
        case Évènement::ChoixClasse:
            b.cliquerMenu("mnuEntChoixClasse");
            choisirNom("frmEntréeChoixClasse", classe);
            break;
        case Évènement::ChoixÉlèveAyantJoué:
            // Writes a one-game results file for the student, so choosing them turns L on.
            // Execution then falls through to the same choice as ChoixÉlève.
            QVERIFY(écrireOctets(élève + QStringLiteral(".txt"), " 7    15    92    150   05/03/2008\r\n\r\n"));
            [[fallthrough]];
        case Évènement::ChoixÉlève:
            b.cliquerMenu("mnuEntChoixNomElev");
            choisirNom("frmEntChoixNomElev", élève);
            break;
        case Évènement::Jouer:
        case Évènement::FinPartie: {
            auto *tables = f.findChild<QListWidget *>(QStringLiteral("ListeTables"));
            // The list is switched on first, so the click on item 5 selects a table before
            // cmdJouer.
            f.setListeTablesActive(true);
            QTest::mouseClick(tables->viewport(), Qt::LeftButton, {},
                              tables->visualItemRect(tables->item(5)).center());
            QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("cmdJouer")), Qt::LeftButton);
            if (évènement == Évènement::Jouer)
                break;
            // The teacher may have unlocked entries during the game.
            for (EntréeEnseignant e : entréesEnseignant)
                f.setEntréeActive(e, avant);
            // The button held in `juste` is clicked 20 times. After each click, Rayon_Timer is
            // called four times directly, instead of waiting on a real timer.
            auto *juste = f.findChild<QPushButton *>(QStringLiteral("cmdNombre1"));
            for (int réponse = 0; réponse < 20; ++réponse) {
                QTest::mouseClick(juste, Qt::LeftButton);
                for (int top = 0; top < 4; ++top)
                    f.Rayon_Timer();
            }
            // The end of the game must have written the student's results file.
            QVERIFY(QFile::exists(élève + QStringLiteral(".txt")));
            break;
        }
        case Évènement::ImpressionÉlève: b.cliquerMenu("mnuImpRésultElèvChoisi"); break;
        case Évènement::ImpressionTable: b.cliquerMenu("mnuImpTable7"); break;
        }

        // For a "-" cell, the expected state is the starting one: avant, or on for the clicked
        // entry. For example, RésultatsÉlève from all off expects only LectRésultElèvChoisi,
        // column 2, to be on.
        for (int i = 0; i < 8; ++i) {
            const QChar attendu = après.at(i);
            const EntréeEnseignant entrée = entréesEnseignant[i];
            const bool voulu = attendu == u'-' ? (avant || entréeCliquée(évènement) == entrée) : attendu == u'1';
            QVERIFY2(f.entréeActive(entrée) == voulu,
                     qPrintable(QStringLiteral("column %1, starting from all %2").arg(i + 1).arg(avant ? "on" : "off")));
        }

        // Both deletions show a confirmation box, except a class deletion with no class chosen,
        // which shows only its error. That row therefore expects one box, not two.
        const bool confirmation = évènement == Évènement::SuppressionÉlève
                               || (évènement == Évènement::SuppressionClasse && !classe.isEmpty());
        QCOMPARE(b.boîtes.messages.size(), (message.isEmpty() ? 0 : 1) + (confirmation ? 1 : 0));
        // Only the first box is checked. It is either the printer notice (Avis style, program
        // title) or an Erreur box titled "Erreur".
        if (!message.isEmpty()) {
            const bool avis = impression(évènement);
            QCOMPARE(b.boîtes.messages.first().style, avis ? StyleMessage::Avis : StyleMessage::Erreur);
            QCOMPARE(b.boîtes.messages.first().invite, message);
            QCOMPARE(b.boîtes.messages.first().titre,
                     avis ? QStringLiteral("Tabulo Tables de multiplication") : QStringLiteral("Erreur"));
        }

        // Whatever window the event opened, its closing button gives the
        // main window back.
        for (const char *nom : {"frmMotDePasse", "frmLectRésultElèves", "frmLecRésElCh"}) {
            // Escape closes whichever of the three windows the event left open.
            if (QWidget *w = fenêtreVisible(QString::fromUtf8(nom)))
                QTest::keyClick(w, Qt::Key_Escape);
        }
        // Checked after every pass, so both starting states must give the main window back.
        QVERIFY(f.isEnabled());
    }
}

// QTEST_MAIN creates a full application, which the test needs because it drives real widgets,
// clicks and dialogs.
QTEST_MAIN(TestVerrous)
#include "tst_verrous.moc"
