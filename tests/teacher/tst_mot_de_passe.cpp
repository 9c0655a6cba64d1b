// SPDX-License-Identifier: GPL-3.0-or-later
// Guards the teacher password: the built-in one works with no setting, a
// change through the dialog replaces it for good (old one refused, new one
// accepted by fresh windows), refused changes change nothing, the dialog's
// keys, and that no file of the program or its settings holds it in clear.

#include "BancEnseignant.h"
#include "MotDePasse.h"

#include <QLineEdit>

using namespace tabulo;
using namespace tabulo::essais;
using enum EntreeEnseignant;

namespace {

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

const QString origine = QStringLiteral("TK58WHMD");
const QString nouveau = QStringLiteral("Craie 2024 !");

struct Banc : BancEnseignant
{
    Banc()
        : BancEnseignant(QStringLiteral("CM1"), QStringLiteral("Anne"))
    {
    }

    // The password dialog from the menu to OK; whether the entries opened.
    bool deverrouiller(const QString &tape)
    {
        enseignant.mnuMotDePasse();
        return validerMotDePasse(tape) && principale.entreeActive(SuppResultatsEleves);
    }

    QWidget *ouvrirChangement()
    {
        enseignant.mnuChangerMotDePasse();
        return fenetreVisible(QStringLiteral("frmChangerMotDePasse"));
    }
};

void remplir(QWidget *dialogue, const QString &actuel, const QString &nouveau, const QString &confirmation)
{
    const std::pair<const char *, QString> boites[] = {
        {"txtActuel", actuel}, {"txtNouveau", nouveau}, {"txtConfirmation", confirmation}};
    for (const auto &[nom, texte] : boites) {
        auto *boite = dialogue->findChild<QLineEdit *>(QString::fromUtf8(nom));
        boite->clear();
        taper(boite, texte);
    }
}

} // namespace

class TestMotDePasse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { isolerReglages(); }
    void init() { effacerReglages(); }
    void origineSansReglage_data();
    void origineSansReglage();
    void clavierDuDialogue();
    void changementsRefuses_data();
    void changementsRefuses();
    void changementPuisRedemarrage();
    void offreDeRemplacerOrigine();
    void rienEnClair();
};

void TestMotDePasse::origineSansReglage_data()
{
    QTest::addColumn<QString>("tape");
    QTest::addColumn<bool>("bon");
    QTest::newRow("the built-in password") << origine << true;
    QTest::newRow("small letters") << origine.toLower() << false;
    QTest::newRow("blank before") << " " + origine << false;
    QTest::newRow("blank after") << origine + " " << false;
    QTest::newRow("empty") << QString() << false;
}

void TestMotDePasse::origineSansReglage()
{
    QFETCH(QString, tape);
    QFETCH(bool, bon);
    QVERIFY(!motdepasse::empreinte().present());
    QCOMPARE(motdepasse::verifier(tape), bon);
}

void TestMotDePasse::clavierDuDialogue()
{
    // Enter does not press OK; each opening starts empty; every character
    // shows as "*"; the text box has the focus.
    Banc b;
    b.enseignant.mnuMotDePasse();
    QWidget *dialogue = fenetreVisible(QStringLiteral("frmMotDePasse"));
    QVERIFY(QTest::qWaitForWindowActive(dialogue));
    auto *txt = dialogue->findChild<QLineEdit *>(QStringLiteral("txtMotDePasse"));
    QCOMPARE(QApplication::focusWidget(), txt);
    QTest::keyClicks(txt, origine);
    QCOMPARE(txt->displayText(), QString(origine.size(), u'*'));
    QTest::keyClick(txt, Qt::Key_Return);
    QTest::keyClick(txt, Qt::Key_Enter);
    QVERIFY(fenetreVisible(QStringLiteral("frmMotDePasse")));
    QVERIFY(b.boites.messages.isEmpty());
    QVERIFY(!b.principale.active);
    cliquer(dialogue, "cmdAnnuler");

    b.enseignant.mnuMotDePasse();
    dialogue = fenetreVisible(QStringLiteral("frmMotDePasse"));
    QVERIFY(dialogue->findChild<QLineEdit *>(QStringLiteral("txtMotDePasse"))->text().isEmpty());
    dialogue->grab().save(QStringLiteral(TABULO_CAPTURES "/frmMotDePasse.png"));
    QCOMPARE(defautsDeDisposition(dialogue).join(u';'), QString());
    QTest::keyClick(dialogue, Qt::Key_Escape);
    QVERIFY(b.principale.active);
}

void TestMotDePasse::changementsRefuses_data()
{
    QTest::addColumn<QString>("actuel");
    QTest::addColumn<QString>("premier");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("message");
    QTest::newRow("wrong current password") << "tk58whmd" << nouveau << nouveau << "Vous n'avez pas tapé le bon mot de passe !";
    QTest::newRow("empty new password") << origine << QString() << QString() << "Le nouveau mot de passe ne peut pas être vide !";
    QTest::newRow("seven characters, accents counted once") << origine << "Crâie24" << "Crâie24" << "Le nouveau mot de passe doit compter au moins 8 caractères !";
    QTest::newRow("two different new passwords") << origine << nouveau << nouveau + "x" << "Les deux nouveaux mots de passe ne sont pas identiques !";
}

void TestMotDePasse::changementsRefuses()
{
    QFETCH(QString, actuel);
    QFETCH(QString, premier);
    QFETCH(QString, second);
    QFETCH(QString, message);

    Banc b;
    QWidget *dialogue = b.ouvrirChangement();
    QVERIFY(dialogue);
    remplir(dialogue, actuel, premier, second);
    cliquer(dialogue, "cmdOK");
    QCOMPARE(b.boites.messages.size(), 1);
    QCOMPARE(b.boites.messages.first().style, StyleMessage::Erreur);
    QCOMPARE(b.boites.messages.first().titre, QStringLiteral("Erreur"));
    QCOMPARE(b.boites.messages.first().invite, message);
    // The dialog stays as it was, and the password with it.
    QCOMPARE(fenetreVisible(QStringLiteral("frmChangerMotDePasse")), dialogue);
    QVERIFY(!motdepasse::empreinte().present());
    cliquer(dialogue, "cmdAnnuler");
    QVERIFY(b.principale.active);
    QVERIFY(motdepasse::verifier(origine));
}

void TestMotDePasse::changementPuisRedemarrage()
{
    {
        Banc b;
        QWidget *dialogue = b.ouvrirChangement();
        QVERIFY(!b.principale.active);
        dialogue->grab().save(QStringLiteral(TABULO_CAPTURES "/frmChangerMotDePasse.png"));
        QCOMPARE(defautsDeDisposition(dialogue).join(u';'), QString());
        remplir(dialogue, origine, nouveau, nouveau);
        cliquer(dialogue, "cmdOK");
        QCOMPARE(b.boites.messages.size(), 1);
        QCOMPARE(b.boites.messages.first().style, StyleMessage::Avis);
        QVERIFY(!fenetreVisible(QStringLiteral("frmChangerMotDePasse")));
        QVERIFY(b.principale.active);
    }
    // New windows, as after a restart: only the settings carry the change.
    Banc b;
    QVERIFY(!b.deverrouiller(origine));
    QCOMPARE(b.boites.messages.last().invite, QStringLiteral("Vous n'avez pas tapé le bon mot de passe !"));
    QVERIFY(b.deverrouiller(nouveau));
}

void TestMotDePasse::offreDeRemplacerOrigine()
{
    // The factory password accepted opens the change dialog with the current
    // password filled in; Annuler keeps it, and the offer comes once a run.
    {
        Banc b;
        b.enseignant.mnuMotDePasse();
        QVERIFY(validerMotDePasse(origine, true));
        QVERIFY(b.principale.entreeActive(SuppResultatsEleves));
        QWidget *offre = fenetreVisible(QStringLiteral("frmChangerMotDePasse"));
        QVERIFY(offre && offre->findChild<QWidget *>(QStringLiteral("lblOrigine")));
        offre->grab().save(QStringLiteral(QT_TESTCASE_BUILDDIR "/offreRemplacement.png"));
        QCOMPARE(defautsDeDisposition(offre).join(u';'), QString());
        QCOMPARE(offre->findChild<QLineEdit *>(QStringLiteral("txtActuel"))->text(), origine);
        QVERIFY(QTest::qWaitForWindowActive(offre));
        QCOMPARE(QApplication::focusWidget(), offre->findChild<QLineEdit *>(QStringLiteral("txtNouveau")));
        cliquer(offre, "cmdAnnuler");
        QVERIFY(motdepasse::verifier(origine));
        QVERIFY(b.principale.active);
        // Still in force, but already offered in this run.
        QVERIFY(b.deverrouiller(origine));
        QVERIFY(!fenetreVisible(QStringLiteral("frmChangerMotDePasse")));
        // The menu's change dialog is the plain one.
        QWidget *menu = b.ouvrirChangement();
        QVERIFY(menu && !menu->findChild<QWidget *>(QStringLiteral("lblOrigine")));
        QVERIFY(menu->findChild<QLineEdit *>(QStringLiteral("txtActuel"))->text().isEmpty());
        cliquer(menu, "cmdAnnuler");
    }
    {
        // The next start offers again; a too short one is refused there too.
        Banc b;
        b.enseignant.mnuMotDePasse();
        QVERIFY(validerMotDePasse(origine, true));
        QWidget *offre = fenetreVisible(QStringLiteral("frmChangerMotDePasse"));
        QVERIFY(offre);
        for (const char *nom : {"txtNouveau", "txtConfirmation"})
            QTest::keyClicks(offre->findChild<QLineEdit *>(QLatin1String(nom)), QStringLiteral("court"));
        cliquer(offre, "cmdOK");
        QCOMPARE(b.boites.messages.last().invite,
                 QStringLiteral("Le nouveau mot de passe doit compter au moins 8 caractères !"));
        for (const char *nom : {"txtNouveau", "txtConfirmation"}) {
            auto *boite = offre->findChild<QLineEdit *>(QLatin1String(nom));
            boite->clear();
            QTest::keyClicks(boite, nouveau);
        }
        cliquer(offre, "cmdOK");
        QCOMPARE(b.boites.messages.last().invite, QStringLiteral("Le mot de passe a été changé."));
        QVERIFY(!fenetreVisible(QStringLiteral("frmChangerMotDePasse")));
    }
    // A chosen password is never followed by the offer.
    Banc b;
    b.enseignant.mnuMotDePasse();
    QVERIFY(validerMotDePasse(nouveau, true));
    QVERIFY(b.principale.entreeActive(SuppResultatsEleves));
    QVERIFY(!fenetreVisible(QStringLiteral("frmChangerMotDePasse")));
}

void TestMotDePasse::rienEnClair()
{
    QVERIFY(motdepasse::changer(origine, nouveau, nouveau) == motdepasse::Changement::Fait);
    const QByteArray reglages = octetsDe(fichierReglages());
    QVERIFY(reglages.contains("$argon2id$"));
    QVERIFY(!reglages.contains(nouveau.toUtf8()));
    QVERIFY(!reglages.contains(origine.toUtf8()));
    // Nor in the library that checks it.
    const QByteArray bibliotheque = octetsDe(QStringLiteral(BIBLIOTHEQUE_MOT_DE_PASSE));
    QVERIFY(bibliotheque.size() > 1000);
    QVERIFY(!bibliotheque.contains(origine.toLatin1()));
}

QTEST_MAIN(TestMotDePasse)
#include "tst_mot_de_passe.moc"
