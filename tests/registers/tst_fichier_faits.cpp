// SPDX-License-Identifier: GPL-3.0-or-later
// The facts file on disk: its exact bytes, appending a game, the names the
// file layer refuses, a failed write, and reading a hand-edited file back.

#include "EssaisFichiers.h"
#include "FichierFaits.h"
#include "FichiersDonnees.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace tabulo;
using namespace tabulo::fichiers;
using essais::ecrireOctets;
using essais::octetsDe;

namespace {

ReponseFait reponse(Date date, int B, int A, int clic, bool premiere, std::int32_t ms)
{
    return ReponseFait{date, {B, A}, clic, clic == B * A, premiere, ms};
}

// A game's first three answers: 7 × 8 missed then found, then 6 × 9.
const std::vector<ReponseFait> partie = {
    reponse({5, 3, 2008}, 7, 8, 54, true, 3120),
    reponse({5, 3, 2008}, 7, 8, 56, false, 4870),
    reponse({5, 3, 2008}, 6, 9, 54, true, 12045),
};
const QByteArray entete = "Date;Table;Nombre;R\xE9ponse;Juste;Premier clic;Temps (ms)\r\n";
const QByteArray lignesPartie = "05/03/2008;7;8;54;non;oui;3120\r\n"
                                "05/03/2008;7;8;56;oui;non;4870\r\n"
                                "05/03/2008;6;9;54;oui;oui;12045\r\n";

} // namespace

class TestFichierFaits : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void octetsDUnePartie();
    void ajoutAUnFichierExistant_data();
    void ajoutAUnFichierExistant();
    void nomRefuseNeToucheRien_data();
    void nomRefuseNeToucheRien();
    void ecritureEchoueeLaisseLeFichierTelQuel();
    void lectureTolerante();

private:
    QTemporaryDir *m_racine = nullptr;
    QString m_dossierAvant;
};

void TestFichierFaits::init()
{
    // Each test works in a fresh working directory "travail" beside a file
    // "dehors.faits.txt" that no operation may reach.
    m_racine = new QTemporaryDir;
    QVERIFY(m_racine->isValid());
    QVERIFY(QDir(m_racine->path()).mkdir(QStringLiteral("travail")));
    QVERIFY(ecrireOctets(m_racine->filePath(QStringLiteral("dehors.faits.txt")), entete + lignesPartie));
    m_dossierAvant = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_racine->filePath(QStringLiteral("travail"))));
}

void TestFichierFaits::cleanup()
{
    QDir::setCurrent(m_dossierAvant);
    delete m_racine;
    m_racine = nullptr;
}

void TestFichierFaits::octetsDUnePartie()
{
    // Guards the format a teacher and a spreadsheet read: the name, the
    // header in Windows-1252, the fields, CR LF; and that it reads back.
    QCOMPARE(fichierFaits(QStringLiteral("Zoé")), QStringLiteral("Zoé.faits.txt"));
    QVERIFY(ajouterFaits(fichierFaits(QStringLiteral("Zoé")), partie));
    QCOMPARE(octetsDe(QStringLiteral("Zoé.faits.txt")), entete + lignesPartie);

    const LectureFaits lecture = lireFaits(QStringLiteral("Zoé.faits.txt"));
    QCOMPARE(lecture.reponses, partie);
    QCOMPARE(lecture.lignesIgnorees, 0);

    // A game with no answer leaves no file behind.
    QVERIFY(ajouterFaits(QStringLiteral("Rien.faits.txt"), {}));
    QVERIFY(!QFile::exists(QStringLiteral("Rien.faits.txt")));
}

void TestFichierFaits::ajoutAUnFichierExistant_data()
{
    QTest::addColumn<QByteArray>("avant");
    QTest::addColumn<QByteArray>("apres");

    const QByteArray deuxieme = "06/03/2008;9;9;81;oui;oui;900\r\n";
    QTest::newRow("après une partie") << entete + lignesPartie << entete + lignesPartie + deuxieme;
    QTest::newRow("fichier vide: l'en-tête d'abord") << QByteArray() << entete + deuxieme;
    QTest::newRow("sans en-tête: il n'en gagne pas") << lignesPartie << lignesPartie + deuxieme;
    QTest::newRow("dernière ligne retouchée sans fin")
        << entete + lignesPartie.chopped(2) << entete + lignesPartie + deuxieme;
    QTest::newRow("fin de ligne LF seule gardée") << entete + "05/03/2008;7;8;56;oui;oui;900\n"
                                                  << entete + "05/03/2008;7;8;56;oui;oui;900\n" + deuxieme;
}

void TestFichierFaits::ajoutAUnFichierExistant()
{
    // Guards appending: the file only grows, one header, and a hand-edited
    // last line never swallows the next game's first answer.
    QFETCH(QByteArray, avant);
    QVERIFY(ecrireOctets(QStringLiteral("Zoé.faits.txt"), avant));
    QVERIFY(ajouterFaits(QStringLiteral("Zoé.faits.txt"), {reponse({6, 3, 2008}, 9, 9, 81, true, 900)}));
    QTEST(octetsDe(QStringLiteral("Zoé.faits.txt")), "apres");
}

void TestFichierFaits::nomRefuseNeToucheRien_data()
{
    QTest::addColumn<QString>("eleve");

    QTest::newRow("barre oblique") << QStringLiteral("Zoé/Léa");
    QTest::newRow("sort du dossier") << QStringLiteral("../dehors");
    QTest::newRow("nom de périphérique") << QStringLiteral("CON");
    // Accepted for the results file (254 bytes) but six bytes too long here.
    QTest::newRow("trop long pour ce fichier seul") << QString(250, u'x');
}

void TestFichierFaits::nomRefuseNeToucheRien()
{
    // Guards the name rule: what the file layer refuses is neither written
    // nor read, and nothing else is touched.
    QFETCH(QString, eleve);
    const QString nom = fichierFaits(eleve);
    QVERIFY(refusNomFichier(nom));
    QVERIFY(!ajouterFaits(nom, partie));
    QCOMPARE(lireFaits(nom).reponses, std::vector<ReponseFait>{});
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(octetsDe(m_racine->filePath(QStringLiteral("dehors.faits.txt"))), entete + lignesPartie);
}

void TestFichierFaits::ecritureEchoueeLaisseLeFichierTelQuel()
{
    // Guards a full disk: a write cut short returns false and leaves the
    // file as it was, or no file at all when there was none.
#ifdef Q_OS_LINUX
    const QByteArray avant = entete + lignesPartie;
    QVERIFY(ecrireOctets(QStringLiteral("Zoé.faits.txt"), avant));
    std::vector<ReponseFait> longuePartie;
    for (int i = 0; i < 20; ++i)
        longuePartie.push_back(reponse({6, 3, 2008}, 8, 7, 56, true, 1500 + i));

    rlimit limiteAvant{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limiteAvant), 0);
    rlimit limite = limiteAvant;
    limite.rlim_cur = static_cast<rlim_t>(avant.size() + 40);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limite), 0);
    const auto signalAvant = std::signal(SIGXFSZ, SIG_IGN);

    const bool existant = ajouterFaits(QStringLiteral("Zoé.faits.txt"), longuePartie);
    const bool nouveau = ajouterFaits(QStringLiteral("Léa.faits.txt"), longuePartie);

    setrlimit(RLIMIT_FSIZE, &limiteAvant);
    std::signal(SIGXFSZ, signalAvant);

    QVERIFY(!existant);
    QVERIFY(!nouveau);
    QCOMPARE(octetsDe(QStringLiteral("Zoé.faits.txt")), avant);
    QVERIFY(!QFile::exists(QStringLiteral("Léa.faits.txt")));
#else
    QSKIP("needs the file-size limit of Linux to cut a write short");
#endif
}

void TestFichierFaits::lectureTolerante()
{
    // Guards reading a file edited by hand or saved again by a spreadsheet
    // (fixture: no header at the top, one pasted in the middle, every kind of
    // line end, blanks, quotes, capitals, an extra column, a results record,
    // out-of-range values, a missing field, a note, no last line end).
    QVERIFY(QFile::copy(QStringLiteral(TABULO_FIXTURES "/faits-retouches.txt"), QStringLiteral("Tom.faits.txt")));
    const LectureFaits lecture = lireFaits(QStringLiteral("Tom.faits.txt"));
    const std::vector<ReponseFait> attendues = {
        reponse({5, 3, 2008}, 7, 8, 54, true, 3120),
        reponse({5, 3, 2008}, 7, 8, 56, false, 4870),
        reponse({6, 3, 2008}, 6, 9, 54, true, 2100),
        reponse({6, 3, 2008}, 9, 10, 90, true, 1500),
        reponse({8, 3, 2008}, 4, 7, 27, true, 6000),
    };
    QCOMPARE(lecture.reponses, attendues);
    QCOMPARE(lecture.lignesIgnorees, 7);

    const LectureFaits absent = lireFaits(QStringLiteral("Absent.faits.txt"));
    QCOMPARE(absent.reponses, std::vector<ReponseFait>{});
    QCOMPARE(absent.lignesIgnorees, 0);
}

QTEST_APPLESS_MAIN(TestFichierFaits)
#include "tst_fichier_faits.moc"
