// Guards the class list brought in from a file: the shapes schools export
// (a name a line, or "Nom" and "Prénom" columns; ';' or ','; UTF-8 with or
// without its mark, Windows-1252), the preview through the real window (each
// name as stored, or refused and why: the validator, the code page, a second
// time, already in the class, another class's name), and the merge into the
// register as it is on disk, sorted, never over another PC's names.

#include "Doubles.h"
#include "EssaisFenetres.h"
#include "EssaisFichiers.h"
#include "frmImportEleves.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace tabulo;
using namespace tabulo::essais;
using import_eleves::Sort;

namespace {

struct Banc
{
    FenetrePrincipaleDouble principale;
    BoitesMessageDouble boites;
    QString choisi;
    frmImportEleves import{principale, boites, [this](QWidget *) { return choisi; }};

    Banc() { principale.setClasse(QStringLiteral("CM1")); }

    QTreeWidget *apercu() const
    {
        QWidget *fenetre = fenetreVisible(QStringLiteral("frmImportEleves"));
        return fenetre ? fenetre->findChild<QTreeWidget *>(QStringLiteral("lstApercu")) : nullptr;
    }
    QStringList lignes() const
    {
        QStringList textes;
        QTreeWidget *liste = apercu();
        for (int i = 0; liste && i < liste->topLevelItemCount(); ++i)
            textes << liste->topLevelItem(i)->text(0) + u'|' + liste->topLevelItem(i)->text(1);
        return textes;
    }
};

} // namespace

class TestImportEleves : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formes_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<QStringList>("noms");
        QTest::newRow("a name a line, UTF-8 with its mark, CR LF")
            << QByteArray("\xEF\xBB\xBFL\xC3\xA9" "a Martin\r\nTom\r\n") << QStringList{"Léa Martin", "Tom"};
        QTest::newRow("spreadsheet CSV, ';', Windows-1252, surname first")
            << QByteArray("Nom;Pr\xE9nom;N\xE9(e) le\r\nMARTIN;L\xE9" "a;01/02/2016\r\n;;\r\nDURAND;Zo\xE9;\r\n")
            << QStringList{"Léa MARTIN", "Zoé DURAND"};
        QTest::newRow("administration export, ',', quoted, UTF-8 without mark, headings in capitals")
            << QByteArray("\"Classe\",\"PRENOM\",\"NOM\"\n\"CM1\",\"Zo\xC3\xA9\",\"Durand, dite \"\"Zaza\"\"\"\n")
            << QStringList{"Zoé Durand, dite \"Zaza\""};
        QTest::newRow("blanks trimmed and made one, empty lines skipped, Mac line ends")
            << QByteArray("\r  L\xE9" "a \t Martin  \r\r\"Tom\"\r") << QStringList{"Léa Martin", "Tom"};
        QTest::newRow("UTF-16 with its mark") << QByteArray("\xFF\xFEL\0\xE9\0" "a\0\n\0", 10)
                                              << QStringList{"Léa"};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
    }
    void formes()
    {
        QFETCH(QByteArray, octets);
        QTEST(import_eleves::lireNoms(octets), "noms");
    }

    void apercuPuisAjout()
    {
        DossierDeTravail dossier;
        QVERIFY(ecrireOctets(QStringLiteral("CLASSES.txt"), lignesCRLF({"CM1", "CM2"})));
        QVERIFY(ecrireOctets(QStringLiteral("ELEVESCM1.txt"), lignesCRLF({"Anne"})));
        QVERIFY(ecrireOctets(QStringLiteral("ELEVESCM2.txt"), lignesCRLF({"Paul"})));
        const QString liste = dossier.chemin() + QStringLiteral("/liste.csv");
        QVERIFY(ecrireOctets(liste, QStringLiteral("Prénom;Nom\r\nZoé;Durand\r\nANNE;\r\nPaul;\r\nLéo/Max;\r\n"
                                                   "zoé;durand\r\nŁukasz;Nowak\r\nChloé;Petit\r\n")
                                        .toUtf8()));
        Banc b;
        b.choisi = liste;
        b.import.mnuImporterListeEleves();
        QVERIFY(b.apercu());
        const QStringList lignes = b.lignes();
        QCOMPARE(lignes.size(), 7);
        QCOMPARE(lignes[0], QStringLiteral("Zoé Durand|Ajouté"));
        QCOMPARE(lignes[1], QStringLiteral("ANNE|Pas ajouté : Déjà dans la classe."));
        QVERIFY2(lignes[2].startsWith(QStringLiteral("Paul|Refusé : Déjà dans la classe CM2")), qPrintable(lignes[2]));
        QVERIFY2(lignes[3].startsWith(QStringLiteral("Léo/Max|Refusé : Ce nom ne peut pas être utilisé")),
                 qPrintable(lignes[3]));
        QCOMPARE(lignes[4], QStringLiteral("zoé durand|Pas ajouté : Déjà plus haut dans la liste."));
        QVERIFY2(lignes[5].startsWith(QStringLiteral("Łukasz Nowak|Refusé : ")), qPrintable(lignes[5]));
        QCOMPARE(lignes[6], QStringLiteral("Chloé Petit|Ajouté"));
        QWidget *fenetre = fenetreVisible(QStringLiteral("frmImportEleves"));
        const QString bilan = fenetre->findChild<QLabel *>(QStringLiteral("lblBilan"))->text();
        QVERIFY2(bilan.contains(QStringLiteral("2 noms seront ajoutés à la classe CM1. 3 noms sont refusés")),
                 qPrintable(bilan));
        fenetre->grab().save(QStringLiteral(QT_TESTCASE_BUILDDIR "/frmImportEleves.png"));
        QCOMPARE(octetsDe(QStringLiteral("ELEVESCM1.txt")), lignesCRLF({"Anne"}));
        QVERIFY(!b.principale.active);

        // Another PC adds a child meanwhile: kept, and the list sorted.
        QVERIFY(ecrireOctets(QStringLiteral("ELEVESCM1.txt"), lignesCRLF({"Anne", "Bob"})));
        cliquer(fenetre, "cmdImporter");
        QVERIFY(!fenetreVisible(QStringLiteral("frmImportEleves")));
        QVERIFY(b.principale.active);
        QCOMPARE(octetsDe(QStringLiteral("ELEVESCM1.txt")),
                 QByteArray("Anne\r\nBob\r\nChlo\xE9 Petit\r\nZo\xE9 Durand\r\n"));
        QCOMPARE(b.boites.messages.size(), 1);
        QCOMPARE(b.boites.messages[0].style, StyleMessage::Avis);
        QCOMPARE(b.boites.messages[0].invite, QStringLiteral("2 élèves ont été ajoutés à la classe CM1."));
    }

    void annulerOuRien_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::newRow("Annuler in the preview") << "annuler";
        QTest::newRow("no file chosen") << "rien";
        QTest::newRow("a file with no name") << "vide";
        QTest::newRow("a file that is not there") << "absent";
        QTest::newRow("no class chosen") << "classe";
    }
    void annulerOuRien()
    {
        // Nothing written, the main window given back, and a box for a fault.
        QFETCH(QString, cas);
        DossierDeTravail dossier;
        QVERIFY(ecrireOctets(QStringLiteral("ELEVESCM1.txt"), lignesCRLF({"Anne"})));
        const auto avant = dossier.contenu();
        const QString liste = dossier.chemin() + QStringLiteral("/../liste-") + cas + QStringLiteral(".txt");
        QVERIFY(ecrireOctets(liste, cas == u"vide" ? QByteArray("\r\n \r\n") : QByteArray("Zoé\r\n")));
        Banc b;
        b.choisi = cas == u"rien" ? QString() : cas == u"absent" ? liste + u'x' : liste;
        if (cas == u"classe")
            b.principale.setClasse(QString());
        b.import.mnuImporterListeEleves();
        if (cas == u"annuler") {
            QWidget *fenetre = fenetreVisible(QStringLiteral("frmImportEleves"));
            QVERIFY(fenetre);
            QTest::keyClick(fenetre, Qt::Key_Escape);
        }
        QFile::remove(liste);
        QVERIFY(!fenetreVisible(QStringLiteral("frmImportEleves")));
        QVERIFY(b.principale.active);
        QCOMPARE(dossier.contenu(), avant);
        const bool erreur = cas == u"vide" || cas == u"absent" || cas == u"classe";
        QCOMPARE(b.boites.messages.size(), erreur ? 1 : 0);
        if (erreur)
            QCOMPARE(b.boites.messages[0].titre, QStringLiteral("Erreur"));
    }
};

QTEST_MAIN(TestImportEleves)
#include "tst_import_eleves.moc"
