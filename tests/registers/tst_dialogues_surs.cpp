// SPDX-License-Identifier: GPL-3.0-or-later
// The class and student dialogs, and the end of a game, when the files are
// not what they should be: a register that cannot be read is never taken for
// an empty one, a register that cannot be saved lets the child leave, a name
// too long for the files is refused with its reason, a register saved in
// UTF-8 or UTF-16 reads right and is written back in Windows-1252, and a link
// in a results file's place is named. ctest runs it as nobody when it runs as
// root (sans_privileges.sh): root reads and writes every file.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

// moc reads included headers and stops at accented enumerators.
#include "Doubles.h"
#include "EssaisFichiers.h"
#include "FichiersDonnees.h"
#include "Tabulo4.h"

using namespace tabulo;
using namespace tabulo::essais;

namespace {

const QString classes = fichiers::fichierClasses;
const QString elevesCM1 = fichiers::registreEleves(QStringLiteral("CM1"));

// The real main window with doubles for its devices.
struct Banc
{
    BoitesMessageDouble boites;
    SonsDouble sons;
    std::unique_ptr<Tabulo4> principale;

    Banc()
    {
        principale = std::make_unique<Tabulo4>(PeripheriquesTabulo4{
            boites, sons, std::make_unique<HasardFixe>(), std::make_unique<DateFixe>(Date{5, 3, 2008}), [] {}});
        principale->show();
        if (!QTest::qWaitForWindowExposed(principale.get()))
            qFatal("main window not shown");
    }

    // The dialog, opened from its menu entry; the student dialog for CM1.
    void ouvrir(bool classe)
    {
        if (!classe)
            principale->setClasse(QStringLiteral("CM1"));
        const QString entree = classe ? QStringLiteral("mnuEntChoixClasse") : QStringLiteral("mnuEntChoixNomElev");
        principale->findChild<QAction *>(entree)->trigger();
        QApplication::processEvents();
    }
    QWidget *dialogue(bool classe) const
    {
        const QString nom = classe ? QStringLiteral("frmEntreeChoixClasse") : QStringLiteral("frmEntChoixNomElev");
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == nom && w->isVisible())
                return w;
        }
        return nullptr;
    }
    QLineEdit *saisie(bool classe) const { return dialogue(classe)->findChild<QLineEdit *>(); }
    QListWidget *liste(bool classe) const { return dialogue(classe)->findChild<QListWidget *>(); }
    void cliquer(bool classe, const char *bouton)
    {
        QTest::mouseClick(dialogue(classe)->findChild<QPushButton *>(QLatin1String(bouton)), Qt::LeftButton);
    }
    void cliquerNom(bool classe, const QString &nom)
    {
        QListWidget *l = liste(classe);
        const auto trouves = l->findItems(nom, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY2(!trouves.isEmpty(), qPrintable(nom));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(trouves.first()).center());
    }
    // Typed, added, clicked in the list, OK.
    void choisir(bool classe, const QString &nom)
    {
        saisie(classe)->setText(nom);
        cliquer(classe, "cmdAjouter");
        cliquerNom(classe, nom);
        cliquer(classe, "cmdOK");
    }
    QString choisi(bool classe) const
    {
        return principale->findChild<QLabel *>(classe ? QStringLiteral("lblClasse") : QStringLiteral("lblNomEleve"))
            ->text();
    }
    // The prompts of the boxes shown, each checked to be an Erreur box.
    QStringList erreurs() const
    {
        QStringList textes;
        for (const MessageAffiche &m : boites.messages)
            textes << (m.style == StyleMessage::Erreur && m.titre == QLatin1String("Erreur") ? m.invite
                                                                                           : QStringLiteral("<other box>"));
        return textes;
    }
};

QString nomme(const QString &fichier)
{
    return QStringLiteral("« ") + fichier + QStringLiteral(" »");
}

bool root()
{
    return ::geteuid() == 0;
}

} // namespace

class TestDialoguesSurs : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_racine;
    QString m_dossierAvant;
    std::unique_ptr<Banc> m_banc;

private Q_SLOTS:
    void init()
    {
        // The working directory "travail" beside "dehors.txt", which nothing
        // may reach.
        m_racine = std::make_unique<QTemporaryDir>();
        QVERIFY(m_racine->isValid());
        QVERIFY(QDir(m_racine->path()).mkdir(QStringLiteral("travail")));
        QVERIFY(ecrireOctets(m_racine->filePath(QStringLiteral("dehors.txt")), "dehors\r\n"));
        m_dossierAvant = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_racine->filePath(QStringLiteral("travail"))));
        m_banc = std::make_unique<Banc>();
    }
    void cleanup()
    {
        m_banc.reset();
        ::chmod(".", 0755);
        QDir::setCurrent(m_dossierAvant);
        m_racine.reset();
    }

    void registreIllisible_data()
    {
        QTest::addColumn<bool>("classe");
        QTest::addColumn<QString>("sorte");
        for (const bool classe : {true, false}) {
            const char *dialogue = classe ? "classes: " : "élèves: ";
            for (const char *sorte : {"mode 000", "link", "pipe", "64 MiB on one line", "a line of 1 MiB"})
                QTest::addRow("%s%s", dialogue, sorte) << classe << QString::fromLatin1(sorte);
        }
    }
    void registreIllisible()
    {
        // Guards a register that is there but cannot be read or is no
        // register: the Erreur box names it and the dialog goes no further,
        // so no OK can write a shorter list over it; the main window stays
        // usable and nothing hangs.
        QFETCH(bool, classe);
        QFETCH(QString, sorte);
        const QString fichier = classe ? classes : elevesCM1;
        const QByteArray chemin = QFile::encodeName(fichier);
        const QByteArray noms = "Anne\r\nBruno\r\nClaire\r\nDavid\r\n";
        if (sorte == QLatin1String("mode 000")) {
            if (root())
                QSKIP("root reads every file: ctest runs this test as nobody");
            QVERIFY(ecrireOctets(fichier, noms));
            QCOMPARE(::chmod(chemin.constData(), 0), 0);
        } else if (sorte == QLatin1String("link")) {
            QCOMPARE(::symlink("../dehors.txt", chemin.constData()), 0);
        } else if (sorte == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(chemin.constData(), 0644), 0);
        } else {
            QFile f(fichier);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // A sparse file: 64 MiB of one line, without the disk space.
            QVERIFY(f.resize(sorte.startsWith(u'6') ? 64 << 20 : 1 << 20));
        }
        QFileInfo avant(fichier);

        m_banc->ouvrir(classe);
        QCOMPARE(m_banc->erreurs().size(), 1);
        QVERIFY2(m_banc->erreurs().constFirst().contains(nomme(fichier)), qPrintable(m_banc->erreurs().constFirst()));
        QVERIFY(!m_banc->dialogue(classe));
        QVERIFY(m_banc->principale->isEnabled());
        QFileInfo apres(fichier);
        QCOMPARE(apres.isSymLink(), avant.isSymLink());
        QCOMPARE(apres.size(), avant.size());
        QCOMPARE(apres.lastModified(), avant.lastModified());
        ::chmod(chemin.constData(), 0644);
        QCOMPARE(octetsDe(QStringLiteral("../dehors.txt")), QByteArray("dehors\r\n"));
        if (sorte == QLatin1String("mode 000"))
            QCOMPARE(octetsDe(fichier), noms);
    }

    void sortieApresEchec_data()
    {
        QTest::addColumn<bool>("classe");
        QTest::addColumn<bool>("lectureSeule"); // else a full disk
        QTest::addColumn<QString>("sortie");
        QTest::newRow("classes, read-only folder, Esc") << true << true << "Esc";
        QTest::newRow("classes, read-only folder, close key") << true << true << "close";
        QTest::newRow("classes, full disk, OK again then Esc") << true << false << "OK";
        QTest::newRow("élèves, read-only folder, Esc") << false << true << "Esc";
        QTest::newRow("élèves, full disk, close key") << false << false << "close";
    }
    void sortieApresEchec()
    {
        // Guards a register that cannot be saved: the Erreur box names it and
        // says how to leave; OK tries again, while Esc and the close key then
        // close the dialog without saving, the main window usable again,
        // nothing chosen and the files as they were.
        QFETCH(bool, classe);
        QFETCH(bool, lectureSeule);
        QFETCH(QString, sortie);
        if (lectureSeule && root())
            QSKIP("root writes into any folder: ctest runs this test as nobody");
        const QString fichier = classe ? classes : elevesCM1;
        const QByteArray avant = "Anne\r\n";
        QVERIFY(ecrireOctets(fichier, avant));
        if (lectureSeule)
            QCOMPARE(::chmod(".", 0555), 0);

        m_banc->ouvrir(classe);
        QVERIFY(m_banc->dialogue(classe));
        {
            std::unique_ptr<DisquePlein> plein(lectureSeule ? nullptr : new DisquePlein(0));
            m_banc->choisir(classe, QStringLiteral("Léo"));
            QCOMPARE(m_banc->erreurs().size(), 1);
            const QString message = m_banc->erreurs().constFirst();
            QVERIFY2(message.contains(nomme(fichier)) && message.contains(QStringLiteral("Échap")),
                     qPrintable(message));
            QVERIFY(m_banc->dialogue(classe));
            QVERIFY(!m_banc->principale->isEnabled());
            if (sortie == QLatin1String("OK")) {
                m_banc->cliquer(classe, "cmdOK");
                QCOMPARE(m_banc->erreurs(), QStringList({message, message}));
                QVERIFY(m_banc->dialogue(classe));
            }
        }
        if (sortie == QLatin1String("close"))
            QVERIFY(m_banc->dialogue(classe)->close() || !m_banc->dialogue(classe));
        else
            QTest::keyClick(m_banc->saisie(classe), Qt::Key_Escape);

        QVERIFY(!m_banc->dialogue(classe));
        QVERIFY(m_banc->principale->isEnabled());
        QCOMPARE(m_banc->choisi(classe), QString());
        QCOMPARE(octetsDe(fichier), avant);
        ::chmod(".", 0755);
        QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList(fichier));
    }

    void nomTropLong_data()
    {
        QTest::addColumn<bool>("classe");
        QTest::newRow("classes") << true;
        QTest::newRow("élèves") << false;
    }
    void nomTropLong()
    {
        // Guards a name too long for its file, pasted into the edit box:
        // Ajouter and OK both give the validator's reason, rather than cut
        // it silently or say "Ajouter" was not clicked; the longest name the
        // validator takes still goes in whole.
        QFETCH(bool, classe);
        const QString tropLong = QStringLiteral("Ce nom ne peut pas être utilisé : il est trop long.");
        const qsizetype longueur =
            fichiers::longueurMaximaleNom(classe ? fichiers::SorteNom::Classe : fichiers::SorteNom::Eleve);
        m_banc->ouvrir(classe);
        QLineEdit *saisie = m_banc->saisie(classe);
        QApplication::clipboard()->setText(QString(1 << 20, u'a'));
        QTest::keySequence(saisie, QKeySequence::Paste);
        QCOMPARE(saisie->text().size(), longueur + 1);
        m_banc->cliquer(classe, "cmdAjouter");
        QTest::keySequence(saisie, QKeySequence::Paste);
        m_banc->cliquer(classe, "cmdOK");
        QCOMPARE(m_banc->erreurs(), QStringList({tropLong, tropLong}));
        QCOMPARE(m_banc->liste(classe)->count(), 0);

        const QString plusLong(longueur, u'a');
        m_banc->boites.messages.clear();
        m_banc->choisir(classe, plusLong);
        QCOMPARE(m_banc->erreurs(), QStringList());
        QCOMPARE(m_banc->choisi(classe), plusLong);
    }

    void registreUnicode_data()
    {
        QTest::addColumn<bool>("classe");
        QTest::addColumn<int>("codage");
        for (const bool classe : {true, false}) {
            const char *dialogue = classe ? "classes: " : "élèves: ";
            QTest::addRow("%sUTF-8 with its mark", dialogue) << classe << int(QStringConverter::Utf8);
            QTest::addRow("%sUTF-16 LE", dialogue) << classe << int(QStringConverter::Utf16LE);
            QTest::addRow("%sUTF-16 BE", dialogue) << classe << int(QStringConverter::Utf16BE);
        }
    }
    void registreUnicode()
    {
        // Guards a register a modern editor saved: its names read as they
        // are, a name is found and chosen, and the register goes back in
        // Windows-1252 without a byte-order mark.
        QFETCH(bool, classe);
        QFETCH(int, codage);
        const QString fichier = classe ? classes : elevesCM1;
        const QStringList noms{QStringLiteral("Zoé"), QStringLiteral("Élodie"), QStringLiteral("Œuvre €")};
        QVERIFY(ecrireOctets(fichier, enUnicode(noms, QStringConverter::Encoding(codage))));

        m_banc->ouvrir(classe);
        QListWidget *liste = m_banc->liste(classe);
        QStringList lus;
        for (int i = 0; i < liste->count(); ++i)
            lus << liste->item(i)->text();
        QCOMPARE(QSet<QString>(lus.begin(), lus.end()), QSet<QString>(noms.begin(), noms.end()));
        m_banc->cliquerNom(classe, QStringLiteral("Zoé"));
        m_banc->cliquer(classe, "cmdOK");
        QCOMPARE(m_banc->erreurs(), QStringList());
        QCOMPARE(m_banc->choisi(classe), QStringLiteral("Zoé"));
        QByteArray attendu;
        for (const QString &nom : lus)
            attendu += *fichiers::versWindows1252(nom) + "\r\n";
        QCOMPARE(octetsDe(fichier), attendu);
    }

    void nomHorsWindows1252()
    {
        // Guards a UTF-16 register holding a name the Windows-1252 files
        // cannot store: OK names it with the validator's reason, writes
        // nothing, and the child can leave.
        const QByteArray avant = enUnicode({QStringLiteral("Anne"), QStringLiteral("Łukasz")}, QStringConverter::Utf16LE);
        QVERIFY(ecrireOctets(classes, avant));
        m_banc->ouvrir(true);
        m_banc->cliquerNom(true, QStringLiteral("Anne"));
        m_banc->cliquer(true, "cmdOK");
        QCOMPARE(m_banc->erreurs().size(), 1);
        const QString message = m_banc->erreurs().constFirst();
        QVERIFY2(message.startsWith(QStringLiteral("« Łukasz » : Ce nom ne peut pas être utilisé : il contient un "
                                                   "caractère que le programme ne sait pas enregistrer.")),
                 qPrintable(message));
        QCOMPARE(octetsDe(classes), avant);
        QTest::keyClick(m_banc->saisie(true), Qt::Key_Escape);
        QVERIFY(!m_banc->dialogue(true));
        QVERIFY(m_banc->principale->isEnabled());
    }

    void partieVersUnLien()
    {
        // Guards the end of a game whose results file is a link: the record
        // goes nowhere outside, and the Erreur box names the file.
        QVERIFY(ecrireOctets(classes, "CM1\r\n"));
        QVERIFY(ecrireOctets(fichiers::fichierDefaut, "CM1\r\nZo\xE9\r\n"));
        QCOMPARE(::symlink("../dehors.txt", QFile::encodeName(QStringLiteral("Zoé.txt")).constData()), 0);
        m_banc = std::make_unique<Banc>();
        QListWidget *tables = m_banc->principale->findChild<QListWidget *>(QStringLiteral("ListeTables"));
        QTest::mouseClick(tables->viewport(), Qt::LeftButton, {}, tables->visualItemRect(tables->item(1)).center());
        QTest::mouseClick(m_banc->principale->findChild<QPushButton *>(QStringLiteral("cmdJouer")), Qt::LeftButton);
        auto *bouton = m_banc->principale->findChild<QPushButton *>(QStringLiteral("cmdNombre1"));
        for (int i = 0; i < 20; ++i) {
            QTest::mouseClick(bouton, Qt::LeftButton);
            for (int tick = 0; tick < 4; ++tick)
                m_banc->principale->Rayon_Timer();
        }
        QCOMPARE(m_banc->erreurs().size(), 1);
        QVERIFY2(m_banc->erreurs().constFirst().contains(nomme(QStringLiteral("Zoé.txt"))),
                 qPrintable(m_banc->erreurs().constFirst()));
        QCOMPARE(octetsDe(QStringLiteral("../dehors.txt")), QByteArray("dehors\r\n"));
        QVERIFY(QFileInfo(QStringLiteral("Zoé.txt")).isSymLink());
    }
};

QTEST_MAIN(TestDialoguesSurs)
#include "tst_dialogues_surs.moc"
