// SPDX-License-Identifier: GPL-3.0-or-later
// Guards the password an administrator sets for the whole computer: once it
// exists it alone counts, whatever the user's settings hold or lack (deleted,
// or a hash copied from elsewhere), and it cannot be changed from the
// program; its file is readable by every user, and one that cannot be read
// refuses every password. The user's own settings file is readable by its
// owner only. ctest runs it as nobody when it runs as root
// (sans_privileges.sh): root reads every file.

#include "BancEnseignant.h"
#include "DossierSysteme.h"
#include "MotDePasse.h"

#include <QLineEdit>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace tabulo;
using namespace tabulo::essais;
using motdepasse::Changement;

namespace {

const QString origine = QStringLiteral("TK58WHMD");
const QString systeme = QStringLiteral("Craie 2024 !");
const QString utilisateur = QStringLiteral("Tableau noir");

int droits(const QString &chemin)
{
    struct stat etat {};
    return ::stat(QFile::encodeName(chemin).constData(), &etat) == 0 ? int(etat.st_mode & 07777) : -1;
}

// Runs with the given umask, the old one back on leaving.
class Masque
{
public:
    explicit Masque(mode_t masque) : m_avant(::umask(masque)) {}
    ~Masque() { ::umask(m_avant); }

private:
    mode_t m_avant;
};

} // namespace

class TestMotDePasseSysteme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { isolerReglages(); }
    void init()
    {
        effacerReglages();
        const QString fichier = motdepasse::fichierSysteme();
        QFile::setPermissions(fichier, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(fichier);
        QDir(QFileInfo(fichier).absolutePath()).removeRecursively();
    }

    void dossierAcoteDuMotDePasse()
    {
        // The class folder set for every account shares the file: alone, it
        // leaves each user's password counting; the password set after it,
        // or before, keeps it.
        QTemporaryDir classe;
        QCOMPARE(dossier_systeme::fixer(QStringLiteral("relatif/CM1")), dossier_systeme::Fixation::PasAbsolu);
        QCOMPARE(dossier_systeme::fixer(classe.filePath(QStringLiteral("absent"))), dossier_systeme::Fixation::Absent);
        QVERIFY(!QFile::exists(motdepasse::fichierSysteme()));
        QCOMPARE(dossier_systeme::fixer(classe.path()), dossier_systeme::Fixation::Fait);
        QCOMPARE(dossier_systeme::lire(), classe.path());
        QCOMPARE(droits(motdepasse::fichierSysteme()), 0644);
        QVERIFY(!motdepasse::fixeParAdministrateur());
        QVERIFY(motdepasse::verifier(origine));
        QCOMPARE(motdepasse::changer(origine, utilisateur, utilisateur), Changement::Fait);
        QVERIFY(motdepasse::verifier(utilisateur));

        QCOMPARE(motdepasse::fixerSysteme(systeme, systeme), Changement::Fait);
        QVERIFY(motdepasse::verifier(systeme));
        QVERIFY(!motdepasse::verifier(utilisateur));
        QCOMPARE(dossier_systeme::lire(), classe.path());
        QCOMPARE(dossier_systeme::fixer(QString()), dossier_systeme::Fixation::Fait);
        QCOMPARE(dossier_systeme::lire(), QString());
        QVERIFY(motdepasse::verifier(systeme));
    }

    void seulLeMotDePasseSystemeCompte()
    {
        // The user had a password of their own; then the administrator set one.
        QCOMPARE(motdepasse::changer(origine, utilisateur, utilisateur), Changement::Fait);
        const QString empreinteUtilisateur = motdepasse::empreinte().valeur();
        QVERIFY(!motdepasse::fixeParAdministrateur());
        QCOMPARE(motdepasse::fixerSysteme(systeme, systeme), Changement::Fait);
        QVERIFY(motdepasse::fixeParAdministrateur());

        QVERIFY(motdepasse::verifier(systeme));
        QVERIFY(!motdepasse::verifier(utilisateur));
        QVERIFY(!motdepasse::verifier(origine));
        // Deleting the user's settings brings no first password back.
        effacerReglages();
        QVERIFY(!motdepasse::verifier(origine));
        QVERIFY(motdepasse::verifier(systeme));
        // Nor does a hash copied into them.
        QVERIFY(motdepasse::empreinte().ecrire(empreinteUtilisateur));
        QVERIFY(!motdepasse::verifier(utilisateur));

        // No change from the program, and the user's settings are left alone.
        QCOMPARE(motdepasse::changer(systeme, QStringLiteral("x"), QStringLiteral("x")),
                 Changement::FixeParAdministrateur);
        QCOMPARE(motdepasse::empreinte().valeur(), empreinteUtilisateur);
        QVERIFY(motdepasse::verifier(systeme));
    }

    void dialoguesAvecMotDePasseSysteme()
    {
        // The teacher's windows: the system-wide password unlocks, the
        // change dialog says who holds the password.
        QCOMPARE(motdepasse::fixerSysteme(systeme, systeme), Changement::Fait);
        BancEnseignant b(QStringLiteral("CM1"), QStringLiteral("Anne"));
        b.enseignant.mnuMotDePasse();
        QVERIFY(validerMotDePasse(systeme, true));
        QVERIFY(b.principale.entreeActive(EntreeEnseignant::SuppResultatsEleves));
        // Nothing to replace from here: no offer follows.
        QVERIFY(!fenetreVisible(QStringLiteral("frmChangerMotDePasse")));

        // Said as the change is asked for, before any box is filled.
        b.enseignant.mnuChangerMotDePasse();
        QVERIFY(!fenetreVisible(QStringLiteral("frmChangerMotDePasse")));
        QCOMPARE(b.boites.messages.size(), 1);
        QCOMPARE(b.boites.messages[0].style, StyleMessage::Avis);
        QVERIFY(b.boites.messages[0].invite.contains(QStringLiteral("administrateur")));
        QVERIFY(b.principale.active);
        QVERIFY(!motdepasse::empreinte().present());
    }

    void droitsDesFichiers()
    {
        // Whatever the umask: the system-wide file and its folder readable
        // by every user, writable by their owner alone; the user's settings
        // readable by their owner alone, also once rewritten.
        {
            const Masque masque(077);
            QCOMPARE(motdepasse::fixerSysteme(systeme, systeme), Changement::Fait);
        }
        QCOMPARE(droits(motdepasse::fichierSysteme()), 0644);
        QCOMPARE(droits(QFileInfo(motdepasse::fichierSysteme()).absolutePath()), 0755);
        QVERIFY(QFile::remove(motdepasse::fichierSysteme()));

        const Masque masque(0);
        QCOMPARE(motdepasse::changer(origine, utilisateur, utilisateur), Changement::Fait);
        QCOMPARE(droits(fichierReglages()), 0600);
        QCOMPARE(motdepasse::changer(utilisateur, origine, origine), Changement::Fait);
        QCOMPARE(droits(fichierReglages()), 0600);
    }

    void fichierSystemeIllisible()
    {
        // A system-wide file the user cannot read must not let the user's
        // own settings, or the first password, take its place.
        if (::geteuid() == 0)
            QSKIP("root reads every file: ctest runs this test as nobody");
        QCOMPARE(motdepasse::changer(origine, utilisateur, utilisateur), Changement::Fait);
        QCOMPARE(motdepasse::fixerSysteme(systeme, systeme), Changement::Fait);
        QVERIFY(QFile::setPermissions(motdepasse::fichierSysteme(), {}));
        QVERIFY(motdepasse::fixeParAdministrateur());
        for (const QString &tape : {systeme, utilisateur, origine})
            QVERIFY2(!motdepasse::verifier(tape), qPrintable(tape));
    }

    void dossierSystemeFerme()
    {
        // A folder the user cannot search hides whether the file is there:
        // that is no reason to let the user's own settings decide. Setting
        // the password again opens the folder to every user.
        if (::geteuid() == 0)
            QSKIP("root searches every folder: ctest runs this test as nobody");
        QCOMPARE(motdepasse::changer(origine, utilisateur, utilisateur), Changement::Fait);
        QCOMPARE(motdepasse::fixerSysteme(systeme, systeme), Changement::Fait);
        const QString dossier = QFileInfo(motdepasse::fichierSysteme()).absolutePath();
        QVERIFY(QFile::setPermissions(dossier, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(motdepasse::fixeParAdministrateur());
        for (const QString &tape : {systeme, utilisateur, origine})
            QVERIFY2(!motdepasse::verifier(tape), qPrintable(tape));
        QVERIFY(QFile::setPermissions(dossier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(droits(dossier), 0700);
        QCOMPARE(motdepasse::fixerSysteme(systeme, systeme), Changement::Fait);
        QCOMPARE(droits(dossier), 0755);
        QVERIFY(motdepasse::verifier(systeme));
    }

    void refus_data()
    {
        QTest::addColumn<QString>("nouveau");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<Changement>("attendu");
        QTest::newRow("empty") << QString() << QString() << Changement::NouveauVide;
        QTest::newRow("the two differ") << systeme << systeme + u' ' << Changement::NouveauxDifferents;
        QTest::newRow("seven characters") << QStringLiteral("Craie24") << QStringLiteral("Craie24")
                                          << Changement::NouveauTropCourt;
    }
    void refus()
    {
        // A refused system-wide password writes nothing: the user's own still counts.
        QFETCH(QString, nouveau);
        QFETCH(QString, confirmation);
        QTEST(motdepasse::fixerSysteme(nouveau, confirmation), "attendu");
        QVERIFY(!QFileInfo::exists(motdepasse::fichierSysteme()));
        QVERIFY(motdepasse::verifier(origine));
    }
};

Q_DECLARE_METATYPE(Changement)

QTEST_MAIN(TestMotDePasseSysteme)
#include "tst_mot_de_passe_systeme.moc"
