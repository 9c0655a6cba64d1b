// SPDX-License-Identifier: GPL-3.0-or-later
#include "EssaisFichiers.h"
#include "LecturesAffichees.h"
#include "FichierFaits.h"
#include "FichiersDonnees.h"
#include "Homonymes.h"
#include "Partie.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <array>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace tabulo;
using namespace tabulo::essais;
using namespace tabulo::fichiers;

namespace {

// Windows-1252 from 0x80 to 0x9F, written out independently of the code
// under test; the five undefined bytes keep their C1 control.
constexpr std::array<char16_t, 32> attendus80a9F = {
    u'€', 0x81, u'‚', u'ƒ', u'„', u'…', u'†', u'‡', u'ˆ', u'‰', u'Š', u'‹', u'Œ', 0x8D, u'Ž', 0x8F,
    0x90, u'‘', u'’', u'“', u'”', u'•', u'–', u'—', u'˜', u'™', u'š', u'›', u'œ', 0x9D, u'ž', u'Ÿ',
};

// Gives the character a Windows-1252 byte should decode to. Bytes 0x80..0x9F are looked up in the
// table, so 0x80 gives index 0 and '€', and 0x81 gives U+0081. Every other byte is its own Latin-1
// code point, so 0xE9 gives U+00E9 'é'.
QChar attendu(int octet)
{
    return octet >= 0x80 && octet <= 0x9F ? QChar(attendus80a9F[octet - 0x80]) : QChar(octet);
}

#ifdef Q_OS_LINUX
// Lowers the largest file this process may write; restored on leaving.
class LimiteTailleFichier
{
public:
    // Saves the current limits and lowers only the soft limit, keeping the hard one. SIGXFSZ is
    // set to be ignored, so a write past the limit fails with an error instead of killing the test
    // process.
    explicit LimiteTailleFichier(rlim_t octets)
    {
        // The saved pair is what the destructor puts back, whatever the constructor manages to
        // set.
        getrlimit(RLIMIT_FSIZE, &m_avant);
        rlimit limite = m_avant;
        limite.rlim_cur = octets;
        // setrlimit fails when the request exceeds the hard limit. m_posee then stays false and
        // writes are not cut, so callers must check posee().
        m_posee = setrlimit(RLIMIT_FSIZE, &limite) == 0;
        m_signalAvant = std::signal(SIGXFSZ, SIG_IGN);
    }
    // Restores the limits saved before the change and the SIGXFSZ handler that was in place
    // before, so later tests write without a cap.
    ~LimiteTailleFichier()
    {
        setrlimit(RLIMIT_FSIZE, &m_avant);
        std::signal(SIGXFSZ, m_signalAvant);
    }
    bool posee() const { return m_posee; }

private:
    // Both the soft and the hard limit as found at construction.
    rlimit m_avant{};
    bool m_posee = false;
    // The handler std::signal returned when SIGXFSZ was set to be ignored; the destructor
    // reinstalls it.
    void (*m_signalAvant)(int) = nullptr;
};
#endif

} // namespace

// QTest runs each slot between init() and cleanup(). A slot with a matching _data slot runs once
// per row of that table.
class TestFichiersDonnees : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void enregistrement_data();
    void enregistrement();
    void lectureEnregistrement_data();
    void lectureEnregistrement();
    void deuxPartiesDonnentRecordVideRecordVide();
    void lectureEnLignes_data();
    void lectureEnLignes();
    void lectureEntiereRendLeTexteTelQuel();
    void reecritureEnCrLfDansLOrdre();
    void chaqueOctetFaitLAllerRetour();
    void tableDeSecoursEgaleLeConvertisseurDeQt();
    void caractereNonStockableFaitEchouerLEcriture();
    void reecritureInterrompueGardeLAncienFichier();
    void ecrituresEchoueesSontSignalees();
    void cibleQuiEstUnDossier();
    void suppression();
    void nomDeFichierDangereuxNeToucheRien_data();
    void nomDeFichierDangereuxNeToucheRien();
    void validateurDeNoms_data();
    void validateurDeNoms();
    void fichiersDUnEleve_data();
    void fichiersDUnEleve();
    void classesQuiListentUnNom();

private:
    // Owned by the test. It is created in init() and deleted in cleanup(), and deleting it removes
    // the whole temporary tree. m_dossierAvant keeps the working directory to return to.
    QTemporaryDir *m_racine = nullptr;
    QString m_dossierAvant;
};

void TestFichiersDonnees::init()
{
    // Each test works in a fresh working directory "travail" with a sibling
    // file "dehors.txt" that no operation may reach.
    m_racine = new QTemporaryDir;
    QVERIFY(m_racine->isValid());
    QVERIFY(QDir(m_racine->path()).mkdir(QStringLiteral("travail")));
    // The file sits beside travail, in its parent, so "../dehors.txt" from inside travail reaches
    // it.
    QVERIFY(ecrireOctets(m_racine->filePath(QStringLiteral("dehors.txt")), "dehors\r\n"));
    // Saved before changing directory so cleanup() can return to it. From here on, relative names
    // in every test resolve inside travail.
    m_dossierAvant = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_racine->filePath(QStringLiteral("travail"))));
}

void TestFichiersDonnees::cleanup()
{
    // Leaves the temporary tree before deleting it, so the process's working directory is not
    // inside the folder being removed.
    QDir::setCurrent(m_dossierAvant);
    delete m_racine;
    m_racine = nullptr;
}

// Each row gives the fields of one game and the exact line construireEnregistrement must build
// from them. The player's name never appears in the line.
void TestFichiersDonnees::enregistrement_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("justes");
    QTest::addColumn<int>("bilan");
    QTest::addColumn<int>("secondes");
    QTest::addColumn<int>("jour");
    QTest::addColumn<int>("mois");
    QTest::addColumn<int>("annee");
    QTest::addColumn<QString>("ligne");

    // " 7", "    15", "    92", "    150" and "   05/03/2008" are 2+6+6+7+13 = 34 characters.
    QTest::newRow("usual values: 34 fixed columns")
        << 7 << 15 << 92 << 150 << 5 << 3 << 2008 << QStringLiteral(" 7    15    92    150   05/03/2008");
    // "9" takes five blanks, so the right-answers field stays 6 wide, as "15" is with four.
    QTest::newRow("fewer than 10 right answers get one blank")
        << 2 << 9 << 40 << 95 << 12 << 11 << 2007 << QStringLiteral(" 2     9    40     95   12/11/2007");
    QTest::newRow("score 100 and single-digit day and month")
        << 9 << 20 << 100 << 62 << 1 << 1 << 2008 << QStringLiteral(" 9    20   100     62   01/01/2008");
    // "-5" gets three blanks, a field 5 wide against the 6 of "    92", so every later column
    // moves left by one.
    QTest::newRow("negative score takes one column less")
        << 3 << 3 << -5 << 400 << 28 << 2 << 2008 << QStringLiteral(" 3     3   -5    400   28/02/2008");
    // "1010" gets four blanks, as "150" does, making the field 8 wide instead of 7.
    QTest::newRow("1000 seconds or more take one column more")
        << 4 << 18 << 92 << 1010 << 7 << 10 << 2008 << QStringLiteral(" 4    18    92    1010   07/10/2008");
    // "8" gets five blanks, as "95" does, so the field is 6 wide, one short of "    150".
    QTest::newRow("under 10 seconds: the blank fill adds one blank only")
        << 6 << 20 << 100 << 8 << 30 << 6 << 2008 << QStringLiteral(" 6    20   100     8   30/06/2008");
    QTest::newRow("zero right answers, two-digit negative score")
        << 5 << 0 << -15 << 230 << 31 << 12 << 2009 << QStringLiteral(" 5     0   -15    230   31/12/2009");
}

void TestFichiersDonnees::enregistrement()
{
    // Guards the result record, piece by piece, and the bytes appended for it.
    QFETCH(int, table);
    QFETCH(int, justes);
    QFETCH(int, bilan);
    QFETCH(int, secondes);
    QFETCH(int, jour);
    QFETCH(int, mois);
    QFETCH(int, annee);
    QFETCH(QString, ligne);

    // The name has accents but is not part of the line, so only the numbers and the date reach the
    // file.
    ResultatPartie resultat;
    resultat.joueur = "Élève A";
    resultat.table = table;
    resultat.justes = justes;
    resultat.bilan = bilan;
    resultat.secondes = secondes;
    resultat.date = Date{jour, mois, annee};

    const QString enregistrement = construireEnregistrement(resultat);
    QCOMPARE(enregistrement, ligne);
    // Read back whole, and listed under its own table only.
    const auto relu = lireEnregistrement(enregistrement);
    QVERIFY(relu);
    QCOMPARE((QList<int>{relu->table, relu->justes, relu->bilan, relu->secondes}),
             (QList<int>{table, justes, bilan, secondes}));
    // jour is a QDate built from the record. For the first row it is 5 March 2008.
    QCOMPARE(relu->jour, QDate(annee, mois, jour));
    // ligneDeLaTable must be true for the record's own table and false for each of the other
    // tables 2..9.
    for (int N = 2; N <= 9; ++N)
        QCOMPARE(ligneDeLaTable(enregistrement, N), N == table);

    QVERIFY(ajouterEnregistrement(QStringLiteral("Élève A.txt"), enregistrement));
    // The lines hold ASCII only, so toLatin1 gives their bytes. After the line come its CR LF and
    // one empty CR LF line.
    QCOMPARE(octetsDe(QStringLiteral("Élève A.txt")), ligne.toLatin1() + "\r\n\r\n");
}

void TestFichiersDonnees::lectureEnregistrement_data()
{
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<bool>("lu");
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("justes");
    QTest::addColumn<int>("bilan");
    QTest::addColumn<int>("secondes");
    QTest::addColumn<QString>("date");
    // Rows that read back carry their fields. colonne2 is the only value checked for rows that are
    // refused.
    QTest::addColumn<int>("colonne2"); // the table a listing shows it under, 0 for none

    QTest::newRow("usual record") << " 7    15    92    150   05/03/2008" << true << 7 << 15 << 92 << 150 << "05/03/2008"
                                  << 7;
    QTest::newRow("fewer than ten right, short game") << " 2     9    40     95   12/11/2007" << true << 2 << 9 << 40 << 95
                                                     << "12/11/2007" << 2;
    QTest::newRow("score 100") << " 9    20   100     62   01/01/2008" << true << 9 << 20 << 100 << 62 << "01/01/2008"
                               << 9;
    QTest::newRow("negative score, one column less") << " 3     3   -5    400   28/02/2008" << true << 3 << 3 << -5
                                                     << 400 << "28/02/2008" << 3;
    QTest::newRow("1010 seconds, one column more") << " 4    18    92    1010   07/10/2008" << true << 4 << 18 << 92
                                                   << 1010 << "07/10/2008" << 4;
    QTest::newRow("8 seconds") << " 6    20   100     8   30/06/2008" << true << 6 << 20 << 100 << 8 << "30/06/2008"
                               << 6;
    // "-1000" takes one blank and "10770" three, so fields sit at shifted columns and are still
    // read.
    QTest::newRow("very negative score of a long game") << " 5     0 -1000   10770   02/01/2009" << true << 5 << 0
                                                        << -1000 << 10770 << "02/01/2009" << 5;

    // Lines that are no whole record (a hand edit, a record a crash cut
    // short): nothing read, and listed under no table, whatever column 2 holds.
    const auto refusee = [](const char *quoi, const char *ligne) {
        QTest::newRow(quoi) << QString::fromUtf8(ligne) << false << 0 << 0 << 0 << 0 << QString() << 0;
    };
    refusee("empty separating line", "");
    refusee("blanks only", "     ");
    refusee("a word for a number", " 7 quinze 92 150 07/03/2008");
    refusee("a field missing", " 7    15    92    05/03/2008");
    refusee("a field too many", " 7    15    92    150   05/03/2008 x");
    // Tables outside 2..9 are refused, and such a line is listed under no table either.
    refusee("table 1", " 1    15    92    150   05/03/2008");
    refusee("table 10", " 10    15    92    150   05/03/2008");
    // 21 right answers, a score of 101 and a duration of -1 fall outside the ranges a record may
    // hold.
    refusee("21 right answers", " 7    21    92    150   05/03/2008");
    refusee("score above 100", " 7    20   101    150   05/03/2008");
    refusee("negative duration", " 7    20    92    -1   05/03/2008");
    // 31 February is rejected as a date, not just as a pattern. "5/3/2008" fails the two-digit day
    // and month.
    refusee("no such day", " 7    15    92    150   31/02/2008");
    refusee("date without leading zero", " 7    15    92    150   5/3/2008");
    refusee("plus sign", " 7    +15    92    150   05/03/2008");
    // A number too long for the field is refused rather than read.
    refusee("number too long", " 7    15    92    99999999999   05/03/2008");
}

void TestFichiersDonnees::lectureEnregistrement()
{
    // Guards reading a record back whatever its columns shift by, spoilt
    // lines giving nothing, and the table each line is listed under.
    QFETCH(QString, ligne);
    QFETCH(bool, lu);
    QFETCH(int, colonne2);
    // Checked for every row, refused ones included, so a spoilt line whose second column looks
    // like a table still lists under none.
    for (int N = 2; N <= 9; ++N)
        QCOMPARE(ligneDeLaTable(ligne, N), N == colonne2);
    const auto enregistrement = lireEnregistrement(ligne);
    QCOMPARE(enregistrement.has_value(), lu);
    // Refused rows end here, since has_value() was already compared with lu.
    if (!lu)
        return;
    QTEST(enregistrement->table, "table");
    QTEST(enregistrement->justes, "justes");
    QTEST(enregistrement->bilan, "bilan");
    QTEST(enregistrement->secondes, "secondes");
    QTEST(enregistrement->date, "date");
    // jour must be the same day as the date text parsed as dd/MM/yyyy.
    QCOMPARE(enregistrement->jour, QDate::fromString(enregistrement->date, QStringLiteral("dd/MM/yyyy")));
}

void TestFichiersDonnees::deuxPartiesDonnentRecordVideRecordVide()
{
    // Guards appending: each game adds its record and one empty line, nothing else.
    const QString premier = QStringLiteral(" 7    15    92    150   05/03/2008");
    const QString second = QStringLiteral(" 2     9    40     95   12/11/2007");
    QVERIFY(ajouterEnregistrement(QStringLiteral("Zoé.txt"), premier));
    QVERIFY(ajouterEnregistrement(QStringLiteral("Zoé.txt"), second));

    // Two appends give record, empty line, record, empty line, each ended by CR LF, with nothing
    // between them.
    QCOMPARE(octetsDe(QStringLiteral("Zoé.txt")),
             premier.toLatin1() + "\r\n\r\n" + second.toLatin1() + "\r\n\r\n");
    // The empty separator lines come back as null strings, so two games read as four lines. The
    // other fields of LignesLues are left as the braces build them.
    QCOMPARE(lireResultats(QStringLiteral("Zoé.txt")), (LignesLues{{premier, QString(), second, QString()}}));
}

void TestFichiersDonnees::lectureEnLignes_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<bool>("absent");

    // The five line-end fixtures all hold these three lines and differ only in how the lines end.
    const QStringList trois = {QStringLiteral("CM1"), QStringLiteral("CE2"), QStringLiteral("5A")};
    QTest::newRow("CR LF, the system's own") << "fins-crlf.txt" << trois << false;
    QTest::newRow("lone LF from a hand-edited file") << "fins-lf.txt" << trois << false;
    QTest::newRow("lone CR from a hand-edited file") << "fins-cr.txt" << trois << false;
    QTest::newRow("LF, CR LF and CR mixed") << "fins-melangees.txt" << trois << false;
    QTest::newRow("no line end after the last line") << "sans-fin-finale.txt" << trois << false;
    // An empty file and a missing one both give no lines. Only the absent flag tells them apart.
    QTest::newRow("empty file: no lines") << "vide.txt" << QStringList() << false;
    QTest::newRow("missing file: no lines, told apart") << "absent.txt" << QStringList() << true;
    // The register's accented names are stored as single Windows-1252 bytes, and its empty line is
    // kept as a null string.
    QTest::newRow("Windows-1252 register holding an empty line")
        << "ELEVESCM1.txt" << QStringList({QStringLiteral("Élève A"), QString(), QStringLiteral("Zoé")}) << false;
}

void TestFichiersDonnees::lectureEnLignes()
{
    // Guards reading as lines: every line end accepted, none kept, no extra last line.
    QFETCH(QString, fixture);
    QFETCH(QStringList, lignes);
    QFETCH(bool, absent);
    // Reads the committed fixtures in the folder named by TABULO_FIXTURES. cleanup() returns to
    // the saved directory afterwards.
    QVERIFY(QDir::setCurrent(QStringLiteral(TABULO_FIXTURES)));
    QCOMPARE(lireResultats(fixture), (LignesLues{lignes, Defaut::Aucun, absent}));
}

void TestFichiersDonnees::lectureEntiereRendLeTexteTelQuel()
{
    // Guards reading whole: line ends kept as they are, bytes decoded as Windows-1252.
    QVERIFY(QDir::setCurrent(QStringLiteral(TABULO_FIXTURES)));
    // The empty line and every CR LF stay as they are, and the accented bytes decode to É, è and
    // é.
    QCOMPARE(lireResultatsEntiers(QStringLiteral("ELEVESCM1.txt")), TexteLu{QStringLiteral("Élève A\r\n\r\nZoé\r\n")});
    // Lone CRs are not turned into line feeds when the file is read whole.
    QCOMPARE(lireResultatsEntiers(QStringLiteral("fins-cr.txt")), TexteLu{QStringLiteral("CM1\rCE2\r5A\r")});
    // An empty file gives the default TexteLu, unlike the missing file below.
    QCOMPARE(lireResultatsEntiers(QStringLiteral("vide.txt")), TexteLu{});
    // A missing file gives no text, no fault and absent set.
    QCOMPARE(lireResultatsEntiers(QStringLiteral("absent.txt")), (TexteLu{QString(), Defaut::Aucun, true}));
}

void TestFichiersDonnees::reecritureEnCrLfDansLOrdre()
{
    // Guards rewriting: each line then CR LF, in the list's order, replacing the old content.
    QVERIFY(ecrireOctets(QStringLiteral("ELEVESCM1.txt"), "un contenu plus long que le nouveau\r\n\r\n\r\n\r\n\r\n"));
    QVERIFY(reecrire(QStringLiteral("ELEVESCM1.txt"),
                     {QStringLiteral("Anne"), QStringLiteral("Élève A"), QStringLiteral("Zoé")}));
    // 'É', 'è' and 'é' are Latin-1 code points that Windows-1252 stores unchanged, as 0xC9, 0xE8
    // and 0xE9.
    QCOMPARE(octetsDe(QStringLiteral("ELEVESCM1.txt")), QByteArray("Anne\r\n\xC9l\xE8ve A\r\nZo\xE9\r\n"));

    // A trailing empty string becomes an empty CR LF line, not nothing.
    QVERIFY(reecrire(QStringLiteral("DEFAUT.txt"), {QStringLiteral("CM1"), QString()}));
    QCOMPARE(octetsDe(QStringLiteral("DEFAUT.txt")), QByteArray("CM1\r\n\r\n"));

    // An empty list still creates the file, empty. presence() then reports it as present with no
    // fault.
    QVERIFY(reecrire(QStringLiteral("CLASSES.txt"), {}));
    QCOMPARE(presence(QStringLiteral("CLASSES.txt")), Presence{});
    QCOMPARE(octetsDe(QStringLiteral("CLASSES.txt")), QByteArray());
}

void TestFichiersDonnees::chaqueOctetFaitLAllerRetour()
{
    // Guards the code page: every byte 0x20..0xFF reads as its Windows-1252
    // character and is written back as the same byte.
    QByteArray octets;
    // Starting at 0x20 leaves out control bytes, so no CR or LF can split the text into lines.
    for (int octet = 0x20; octet <= 0xFF; ++octet)
        octets.append(static_cast<char>(octet));
    QVERIFY(ecrireOctets(QStringLiteral("octets.txt"), octets));

    const TexteLu lu = lireResultatsEntiers(QStringLiteral("octets.txt"));
    QCOMPARE(lu.defaut, Defaut::Aucun);
    const QString texte = lu.texte;
    // One character per byte: no byte in 0x80..0x9F decodes to two characters or gets dropped.
    QCOMPARE(texte.size(), octets.size());
    for (int octet = 0x20; octet <= 0xFF; ++octet)
        QVERIFY2(texte.at(octet - 0x20) == attendu(octet), qPrintable(QString::number(octet, 16)));

    // The whole text is written as one line, so the only bytes added are the final CR LF.
    QVERIFY(reecrire(QStringLiteral("octets.txt"), {texte}));
    QCOMPARE(octetsDe(QStringLiteral("octets.txt")), octets + "\r\n");

    // Writing returns an optional: empty means the text cannot be stored. "Élève" gives the bytes
    // C9 6C E8 76 65.
    QCOMPARE(versWindows1252(u"Élève"), std::optional<QByteArray>("\xC9l\xE8ve"));
    QCOMPARE(depuisWindows1252("\xC9l\xE8ve"), QStringLiteral("Élève"));

    // Alone, each byte takes the short Latin-1 road or the full converter:
    // both must agree with the code page.
    for (int octet = 0x20; octet <= 0xFF; ++octet) {
        const QByteArray unOctet(1, static_cast<char>(octet));
        QVERIFY2(depuisWindows1252(unOctet) == QString(attendu(octet)), qPrintable(QString::number(octet, 16)));
        QCOMPARE(versWindows1252(QString(attendu(octet))), std::optional<QByteArray>(unOctet));
    }
}

void TestFichiersDonnees::tableDeSecoursEgaleLeConvertisseurDeQt()
{
    // Guards the fallback table used when Qt lacks the code page: every byte,
    // both ways, against the expected character and, where present, Qt's codec.
    const bool qtLeConnait = QStringDecoder("windows-1252").isValid();
    // Starts at 0, not 0x20, so control bytes are covered too.
    for (int octet = 0; octet <= 0xFF; ++octet) {
        const QByteArray unOctet(1, static_cast<char>(octet));
        const QString parTable = detail::depuisWindows1252ParTable(unOctet);
        QVERIFY2(parTable == QString(attendu(octet)), qPrintable(QString::number(octet, 16)));
        if (qtLeConnait)
            QCOMPARE(parTable, QStringDecoder("windows-1252").decode(unOctet).operator QString());
        // Each decoded character must encode back to the single byte it came from.
        QCOMPARE(detail::versWindows1252ParTable(parTable), std::optional<QByteArray>(unOctet));
    }
    QCOMPARE(detail::versWindows1252ParTable(u"Élève"), std::optional<QByteArray>("\xC9l\xE8ve"));
    // 'Ł' is outside the code page. U+0085 is not reachable because byte 0x85 decodes to '…'. The
    // emoji is two UTF-16 units. Each must be refused by both the table and the public converter.
    for (const QString &horsPage : {QStringLiteral("Ł"), QStringLiteral("\u0085"), QStringLiteral("😀")}) {
        QVERIFY(!detail::versWindows1252ParTable(horsPage));
        QVERIFY(!versWindows1252(horsPage));
    }
}

void TestFichiersDonnees::caractereNonStockableFaitEchouerLEcriture()
{
    // Guards against silent replacement: text the code page cannot hold, or a
    // line end inside a value, fails the write and leaves the file as it was.
    const QByteArray avant = "CM1\r\n";
    QVERIFY(ecrireOctets(QStringLiteral("CLASSES.txt"), avant));
    QVERIFY(ecrireOctets(QStringLiteral("Zoé.txt"), avant));

    // The first name fits but the second does not, and the whole rewrite must still fail.
    QVERIFY(!reecrire(QStringLiteral("CLASSES.txt"), {QStringLiteral("CE2"), QStringLiteral("Łukasz")}));
    // A CR LF inside one value would add a line, so it is refused.
    QVERIFY(!reecrire(QStringLiteral("CLASSES.txt"), {QStringLiteral("CE2\r\nCM2")}));
    // The emoji cannot be stored, and a CR LF inside a record would cut it in two. Both appends
    // fail and the file keeps its bytes.
    QVERIFY(!ajouterEnregistrement(QStringLiteral("Zoé.txt"), QStringLiteral(" 7    15    92    150   😀")));
    QVERIFY(!ajouterEnregistrement(QStringLiteral("Zoé.txt"), QStringLiteral(" 7\r\n")));
    // A failed append to a file that does not exist must not leave that file created.
    QVERIFY(!ajouterEnregistrement(QStringLiteral("Nouveau.txt"), QStringLiteral("Ł")));

    QCOMPARE(octetsDe(QStringLiteral("CLASSES.txt")), avant);
    QCOMPARE(octetsDe(QStringLiteral("Zoé.txt")), avant);
    QVERIFY(!QFile::exists(QStringLiteral("Nouveau.txt")));
}

void TestFichiersDonnees::reecritureInterrompueGardeLAncienFichier()
{
    // Guards atomic rewriting: a process killed in the middle of a rewrite
    // leaves the old register whole, not a cut or empty one.
#ifdef Q_OS_LINUX
    const QByteArray avant = "CM1\r\nCE2\r\n";
    QVERIFY(ecrireOctets(QStringLiteral("CLASSES.txt"), avant));
    // 20000 lines of 28 characters plus CR LF make 600000 bytes, far past the child's 4096-byte
    // limit.
    const QStringList beaucoup(20000, QStringLiteral("Une classe au nom assez long"));

    // The write runs in a child process so the kernel can kill it partway without ending the test
    // runner.
    const pid_t enfant = fork();
    QVERIFY(enfant >= 0);
    if (enfant == 0) {
        // The kernel kills this process with SIGXFSZ once 4 KiB are written.
        rlimit limite{4096, 4096};
        // Sets both soft and hard limits to 4096 for the child only.
        setrlimit(RLIMIT_FSIZE, &limite);
        // The default action of SIGXFSZ is to kill the process, whatever disposition the child
        // inherited.
        std::signal(SIGXFSZ, SIG_DFL);
        reecrire(QStringLiteral("CLASSES.txt"), beaucoup);
        // _exit skips the test framework's exit handlers in the child. Reaching it means the
        // rewrite finished, which the parent reports as a failure.
        _exit(0);
    }
    int etat = 0;
    QCOMPARE(waitpid(enfant, &etat, 0), enfant);
    // Proves the child died of the size limit, so the check below really follows an interrupted
    // rewrite.
    QVERIFY2(WIFSIGNALED(etat) && WTERMSIG(etat) == SIGXFSZ, "the rewrite was not interrupted");

    // The rewrite must write aside and replace the register only once complete, so the old bytes
    // are still there.
    QCOMPARE(octetsDe(QStringLiteral("CLASSES.txt")), avant);
    QCOMPARE(lireRegistre(QStringLiteral("CLASSES.txt")), (LignesLues{{QStringLiteral("CM1"), QStringLiteral("CE2")}}));
#else
    QSKIP("needs the file-size limit of Linux to cut a write short");
#endif
}

void TestFichiersDonnees::ecrituresEchoueesSontSignalees()
{
    // Guards failure reporting: a write cut short (disk full, size limit)
    // returns false, and leaves neither a cut register nor a cut record.
#ifdef Q_OS_LINUX
    const QByteArray registre = "CM1\r\nCE2\r\n";
    QVERIFY(ecrireOctets(QStringLiteral("CLASSES.txt"), registre));
    // Ten records of 34 characters plus two CR LF make 380 bytes.
    const QByteArray resultats = QByteArray(" 7    15    92    150   05/03/2008\r\n\r\n").repeated(10);
    QVERIFY(ecrireOctets(QStringLiteral("Zoé.txt"), resultats));

    // The limit is 390 bytes. The 100-line rewrite needs 1200 bytes, and the append would take
    // Zoé.txt from 380 to 418, so both are cut. The limit is lifted when limite leaves scope.
    LimiteTailleFichier limite(resultats.size() + 10);
    QVERIFY(limite.posee());
    QVERIFY(!reecrire(QStringLiteral("CLASSES.txt"), QStringList(100, QStringLiteral("Une classe"))));
    QVERIFY(!ajouterEnregistrement(QStringLiteral("Zoé.txt"), QStringLiteral(" 2     9    40     95   12/11/2007")));

    QCOMPARE(octetsDe(QStringLiteral("CLASSES.txt")), registre);
    QCOMPARE(octetsDe(QStringLiteral("Zoé.txt")), resultats);
    // travail started empty, so exactly two entries, hidden ones included, shows no side or
    // temporary file was left behind.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden).size(), 2);
#else
    QSKIP("needs the file-size limit of Linux to cut a write short");
#endif
}

void TestFichiersDonnees::cibleQuiEstUnDossier()
{
    // Guards failures that no permission can bypass: a data file name taken
    // by a folder, which every reader and presence() report as such, never
    // as a missing or empty file.
    QVERIFY(QDir().mkdir(QStringLiteral("CLASSES.txt")));
    QCOMPARE(presence(QStringLiteral("CLASSES.txt")), Presence{Defaut::PasUnFichier});
    QCOMPARE(lireRegistre(QStringLiteral("CLASSES.txt")), (LignesLues{{}, Defaut::PasUnFichier}));
    QCOMPARE(lireResultats(QStringLiteral("CLASSES.txt")), (LignesLues{{}, Defaut::PasUnFichier}));
    QCOMPARE(lireResultatsEntiers(QStringLiteral("CLASSES.txt")), (TexteLu{{}, Defaut::PasUnFichier}));
    QVERIFY(!reecrire(QStringLiteral("CLASSES.txt"), {QStringLiteral("CM1")}));
    QVERIFY(!ajouterEnregistrement(QStringLiteral("CLASSES.txt"), QStringLiteral("CM1")));
    QVERIFY(!supprimer(QStringLiteral("CLASSES.txt")));
    // The failed deletion left the folder in place.
    QVERIFY(QFileInfo(QStringLiteral("CLASSES.txt")).isDir());
}

void TestFichiersDonnees::suppression()
{
    // Guards deleting: the file goes, and deleting a missing file reports false.
    QVERIFY(ecrireOctets(QStringLiteral("Zoé.txt"), "x\r\n"));
    // Presence{} is how an existing plain file reads: no fault and not absent.
    QCOMPARE(presence(QStringLiteral("Zoé.txt")), Presence{});
    QVERIFY(supprimer(QStringLiteral("Zoé.txt")));
    // Once deleted, the file is reported absent with no fault, and a second deletion returns
    // false.
    QCOMPARE(presence(QStringLiteral("Zoé.txt")), (Presence{Defaut::Aucun, true}));
    QVERIFY(!supprimer(QStringLiteral("Zoé.txt")));
}

void TestFichiersDonnees::nomDeFichierDangereuxNeToucheRien_data()
{
    QTest::addColumn<QString>("nom");
    // Names outside travail or inside sous are files that already exist. The others are created
    // below so a write through them would show.
    QTest::addColumn<QString>("cible"); // the file the name would reach, relative to travail

    QTest::newRow("parent folder") << "../dehors.txt" << "../dehors.txt";
    // ABSOLU is replaced in the test by the absolute path of dehors.txt, which depends on the
    // temporary folder.
    QTest::newRow("absolute path") << "ABSOLU" << "../dehors.txt";
    QTest::newRow("sub-folder") << "sous/dedans.txt" << "sous/dedans.txt";
    QTest::newRow("backslash") << "sous\\dedans.txt" << "sous\\dedans.txt";
    QTest::newRow("device name") << "CON.txt" << "CON.txt";
    QTest::newRow("device name in lower case") << "nul.txt" << "nul.txt";
    QTest::newRow("control character") << "Zo\té.txt" << "Zo\té.txt";
}

void TestFichiersDonnees::nomDeFichierDangereuxNeToucheRien()
{
    // Guards the operations' own check: a name that is not a plain safe file
    // name of the working directory is refused and nothing is read or written.
    QFETCH(QString, nom);
    QFETCH(QString, cible);
    // The temporary root's path is only known at run time.
    if (nom == QLatin1String("ABSOLU"))
        nom = m_racine->filePath(QStringLiteral("dehors.txt"));
    QVERIFY(QDir().mkdir(QStringLiteral("sous")));
    QVERIFY(ecrireOctets(QStringLiteral("sous/dedans.txt"), "dedans\r\n"));
    const QByteArray avant = "contenu\r\n";
    // Targets that are not already on disk are written with "contenu" first, so any write, append
    // or deletion through the refused name would change their bytes.
    if (!cible.startsWith(QLatin1String("..")) && !cible.startsWith(QLatin1String("sous/")))
        QVERIFY(ecrireOctets(cible, avant));
    // Snapshot compared after every operation has been refused.
    const QByteArray contenuCible = octetsDe(cible);

    // The file name check itself must refuse the name, and each operation below must report
    // NomRefuse or fail without touching disk.
    QVERIFY(refusNomFichier(nom).has_value());
    QCOMPARE(presence(nom), Presence{Defaut::NomRefuse});
    QCOMPARE(lireRegistre(nom), (LignesLues{{}, Defaut::NomRefuse}));
    QCOMPARE(lireResultats(nom), (LignesLues{{}, Defaut::NomRefuse}));
    QCOMPARE(lireResultatsEntiers(nom), (TexteLu{{}, Defaut::NomRefuse}));
    QVERIFY(!reecrire(nom, {QStringLiteral("écrasé")}));
    QVERIFY(!ajouterEnregistrement(nom, QStringLiteral("ajouté")));
    QVERIFY(!supprimer(nom));

    QCOMPARE(octetsDe(cible), contenuCible);
    // dehors.txt and sous/dedans.txt must be unchanged whichever name was tried.
    QCOMPARE(octetsDe(QStringLiteral("../dehors.txt")), QByteArray("dehors\r\n"));
    QCOMPARE(octetsDe(QStringLiteral("sous/dedans.txt")), QByteArray("dedans\r\n"));
}

void TestFichiersDonnees::validateurDeNoms_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("eleve"); // else a class
    // The check only asks that the refusal sentence contain this word, so the wording around it
    // may change.
    QTest::addColumn<QString>("raison"); // a word of the refusal, empty when accepted

    const QString ok;
    QTest::newRow("class CM1") << "CM1" << false << ok;
    QTest::newRow("accents, blanks and apostrophe") << "Élève d'Aurélie A" << true << ok;
    QTest::newRow("characters of 0x80..0x9F: € œ …") << "Œuf € œ …" << true << ok;
    QTest::newRow("three dots are a name like any other") << "..." << true << ok;
    QTest::newRow("a device name with more letters") << "CONSOLE" << true << ok;
    QTest::newRow("COM10 is no device") << "COM10" << true << ok;
    QTest::newRow("a class may be called CLASSES") << "CLASSES" << false << ok;
    QTest::newRow("a class may start with ELEVES") << "ELEVES" << false << ok;
    QTest::newRow("a student may be called Élèves, accents differ") << "Élèves" << true << ok;
    QTest::newRow("a student may be called DEFAUTS") << "DEFAUTS" << true << ok;
    // The facts file appends ".faits.txt", 10 bytes, so 245 + 10 = 255 bytes, the longest
    // accepted.
    QTest::newRow("student of 245 bytes: facts file of 255") << QString(245, u'a') << true << ok;
    // 'é' is two bytes in UTF-8, so 122 × 2 + 10 = 254 bytes: the limit counts encoded bytes, not
    // characters.
    QTest::newRow("student of 122 é: facts file of 254 bytes") << QString(122, u'é') << true << ok;
    QTest::newRow("a student may end in .fait") << "Zoé.fait" << true << ok;
    // A class register is "ELEVES" + name + ".txt": 6 + 245 + 4 = 255 bytes.
    QTest::newRow("class of 245 bytes: file of 255") << QString(245, u'a') << false << ok;

    QTest::newRow("empty class") << "" << false << "vide";
    QTest::newRow("empty student") << "" << true << "vide";
    // Each of the nine characters is put inside "Zo…é", giving one row apiece.
    for (QChar c : QStringLiteral("\\/:*?\"<>|"))
        QTest::addRow("forbidden %s", qPrintable(QString(c))) << QStringLiteral("Zo") + c + QStringLiteral("é") << true << "interdit";
    QTest::newRow("slash in a class") << "CM1/CM2" << false << "interdit";
    QTest::newRow("tab") << "Zo\té" << true << "invisible";
    QTest::newRow("line feed") << "CM1\nCM2" << false << "invisible";
    QTest::newRow("NUL character") << QStringLiteral("Zo") + QChar(0) << true << "invisible";
    QTest::newRow("DEL character") << "Zo\x7f" << true << "invisible";
    // U+0081 is in the code page, since byte 0x81 decodes to it, so it is refused as invisible
    // rather than as unstorable.
    QTest::newRow("C1 control U+0081") << "Zo\u0081" << true << "invisible";
    QTest::newRow("letter outside Windows-1252") << "Łukasz" << true << "enregistrer";
    QTest::newRow("emoji") << "Zoé 😀" << false << "enregistrer";
    // The combining accent is outside the code page, even though a precomposed 'é' would be
    // stored.
    QTest::newRow("combining accent") << "Zoe\u0301" << true << "enregistrer";
    QTest::newRow("dot") << "." << true << "ordinateur";
    QTest::newRow("dot dot") << ".." << false << "ordinateur";
    // Device names are matched in any case, with an extension, with a blank before the dot, and
    // with a superscript digit after COM.
    for (const char *device : {"CON", "PRN", "AUX", "NUL", "COM1", "COM9", "LPT1", "LPT9", "con", "Lpt5",
                               "NUL.txt", "aux.tar.gz", "CON .txt", "COM\u00B9"})
        QTest::addRow("device %s", device) << QString::fromUtf8(device) << true << "ordinateur";
    QTest::newRow("device as a class") << "PRN" << false << "ordinateur";
    QTest::newRow("student CLASSES") << "CLASSES" << true << "programme";
    QTest::newRow("student classes, any case") << "classes" << true << "programme";
    QTest::newRow("student DEFAUT") << "Defaut" << true << "programme";
    // A student named ELEVES + something would have the register file of class "something".
    // "Elevesque" shows the prefix is matched in any case.
    QTest::newRow("student named like a register") << "ELEVESCM1" << true << "« ELEVES »";
    QTest::newRow("student named like a register, any case: class que's on a classroom PC")
        << "Elevesque" << true << "« ELEVES »";
    // "eleves" alone would need a class with an empty name, which is refused, and "ELEVES.." would
    // need class "..", also refused, so both students are accepted.
    QTest::newRow("student Eleves alone: no class has an empty name") << "eleves" << true << ok;
    QTest::newRow("student ELEVES and a name no class may have") << "ELEVES.." << true << ok;
    // 246 + 10 = 256 and 123 × 2 + 10 = 256 bytes, one over the 255 that is still accepted.
    QTest::newRow("student of 246 bytes: facts file of 256") << QString(246, u'a') << true << "long";
    QTest::newRow("student of 123 é: facts file of 256 bytes") << QString(123, u'é') << true << "long";
    QTest::newRow("student of 252 bytes") << QString(252, u'a') << true << "long";
    // Results of "Zoé.faits" would be "Zoé.faits.txt", the facts file of Zoé.
    QTest::newRow("student whose results would be Zoé's facts") << "Zoé.faits" << true << ".faits";
    QTest::newRow("student ending in .FAITS, any case") << "Zoé.FAITS" << true << ".faits";
    // Class files carry the ELEVES prefix, so a class ending in .faits clashes with nothing.
    QTest::newRow("a class may end in .faits") << "CM1.faits" << false << ok;
    QTest::newRow("class of 246 bytes") << QString(246, u'a') << false << "long";
}

void TestFichiersDonnees::validateurDeNoms()
{
    // Guards the one name validator: each refusal gives its reason in a
    // sentence, and every accepted name really makes a file that reads back.
    QFETCH(QString, nom);
    QFETCH(bool, eleve);
    QFETCH(QString, raison);

    const auto refus = refusNom(nom, eleve ? SorteNom::Eleve : SorteNom::Classe);
    if (!raison.isEmpty()) {
        QVERIFY(refus.has_value());
        // Every refusal is a full sentence with this opening, so the refusal can be shown as it
        // is.
        QVERIFY2(refus->startsWith(QStringLiteral("Ce nom ne peut pas être utilisé : ")), qPrintable(*refus));
        QVERIFY2(refus->contains(raison), qPrintable(*refus));
        return;
    }
    QVERIFY2(!refus.has_value(), qPrintable(refus.value_or(QString())));
    // Accepted names must map to a results file (name + ".txt") or to a class register ("ELEVES" +
    // name + ".txt").
    const QString fichier = eleve ? fichierResultats(nom) : registreEleves(nom);
    QCOMPARE(fichier, eleve ? nom + QStringLiteral(".txt") : QStringLiteral("ELEVES") + nom + QStringLiteral(".txt"));
    // Any file name built from an accepted name must also pass the file name check, or the
    // operations would refuse it.
    QVERIFY(!refusNomFichier(fichier));
    // The name is written as the file's only line, so the code page round trip is checked too.
    QVERIFY(reecrire(fichier, {nom}));
    QCOMPARE(presence(fichier), Presence{});
    QCOMPARE(eleve ? lireResultats(fichier) : lireRegistre(fichier), LignesLues{{nom}});
    QStringList fichiers{fichier};
    if (eleve) {
        // A student's facts file, the longer name, is made too.
        const ReponseFait reponse{{5, 3, 2008}, {7, 8}, 56, true, true, 900};
        QVERIFY(ajouterFaits(fichierFaits(nom), {reponse}));
        QCOMPARE(lireFaits(fichierFaits(nom)).reponses, std::vector<ReponseFait>{reponse});
        fichiers << fichierFaits(nom);
    }
    fichiers.sort();
    // Only the expected files exist, with no stray or temporary ones, and the sort makes the order
    // match the listing.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), fichiers);
}

void TestFichiersDonnees::fichiersDUnEleve_data()
{
    QTest::addColumn<QString>("eleve");
    QTest::addColumn<bool>("permis");
    QTest::addColumn<Defaut>("defaut");
    QTest::addColumn<bool>("absent");
    QTest::newRow("a student with a results file") << "Zoé" << true << Defaut::Aucun << false;
    QTest::newRow("a student who never played") << "Léo" << true << Defaut::Aucun << true;
    QTest::newRow("a link in place of the results") << "Lien" << true << Defaut::PasUnFichier << false;
    QTest::newRow("a folder in place of the results") << "Dossier" << true << Defaut::PasUnFichier << false;
    QTest::newRow("a name that would be the class register") << "CLASSES" << false << Defaut::Aucun << true;
    QTest::newRow("a name that would be a student register") << "ELEVESCM1" << false << Defaut::Aucun << true;
    QTest::newRow("a name that would be the default-student file") << "DEFAUT" << false << Defaut::Aucun << true;
    QTest::newRow("no name: not the file \".txt\"") << "" << false << Defaut::Aucun << true;
    QTest::newRow("a name that leaves the folder") << "../dehors" << false << Defaut::Aucun << true;
}

void TestFichiersDonnees::fichiersDUnEleve()
{
    // Guards the one rule every reader and the deletions follow: a student's
    // files are those of an accepted name, a refused name has none, even
    // beside a file of that name; and what holds an accepted name's file is
    // told, a link or a folder as a fault, never as no results.
    QFETCH(QString, eleve);
    QFETCH(bool, permis);
    QFETCH(Defaut, defaut);
    QFETCH(bool, absent);
    // Every one of these files holds a valid record. ".txt" is what the empty name would map to,
    // and fromLatin1 turns 0xE9 into 'é'.
    for (const char *nom : {"Zo\xE9.txt", "CLASSES.txt", "ELEVESCM1.txt", "DEFAUT.txt", ".txt"})
        QVERIFY(ecrireOctets(QString::fromLatin1(nom), " 7    15    92    150   05/03/2008\r\n\r\n"));
    // Lien.txt is a symbolic link to Zoé.txt, and Dossier.txt is a folder. Both sit where an
    // accepted name's results would be.
    QVERIFY(QFile::link(QStringLiteral("Zoé.txt"), QStringLiteral("Lien.txt")));
    QVERIFY(QDir().mkdir(QStringLiteral("Dossier.txt")));

    const std::optional<QString> resultats = resultatsPermis(eleve);
    // An accepted name maps to name + ".txt". A refused one gets no file even when a file of that
    // name exists, such as CLASSES.txt.
    QCOMPARE(resultats, permis ? std::optional(eleve + QStringLiteral(".txt")) : std::optional<QString>());
    // The facts file follows the same rule, with the suffix ".faits.txt".
    QCOMPARE(faitsPermis(eleve), permis ? std::optional(eleve + QStringLiteral(".faits.txt")) : std::optional<QString>());
    // presence is only asked for accepted names. A link or a folder reports PasUnFichier, never
    // absent.
    if (resultats)
        QCOMPARE(presence(*resultats), (Presence{defaut, absent}));
    // The teacher's reading entry opens onto anything there, a fault
    // included, which the reader then tells.
    QCOMPARE(resultatsALire(eleve), !absent);
}

void TestFichiersDonnees::classesQuiListentUnNom()
{
    // Guards the lookup that keeps two children's results apart: every
    // register of the folder, listed in CLASSES.txt or not, letters compared
    // without regard to case, the class asked about left out; a name merely
    // like a register's, or a link, is no register.
    QVERIFY(ecrireOctets(QStringLiteral("CLASSES.txt"), lignesCRLF({"CM1"})));
    QVERIFY(ecrireOctets(QStringLiteral("ELEVESCM1.txt"), lignesCRLF({"Léa", "Paul"})));
    QVERIFY(ecrireOctets(QStringLiteral("ELEVESCM2.txt"), lignesCRLF({"Zoé", "LÉA"})));
    // The class name keeps its case, "ce1", because the "ELEVES" prefix itself is upper case.
    QVERIFY(ecrireOctets(QStringLiteral("ELEVESce1.txt"), lignesCRLF({"léa"})));
    // "Elevescm3" is not the exact prefix, "ELEVESCP.txt.bak" does not end in .txt, and
    // ELEVESCE2.txt is a link. None counts as a register.
    QVERIFY(ecrireOctets(QStringLiteral("Elevescm3.txt"), lignesCRLF({"Léa"})));
    QVERIFY(ecrireOctets(QStringLiteral("ELEVESCP.txt.bak"), lignesCRLF({"Léa"})));
    QVERIFY(QFile::link(QStringLiteral("ELEVESCM1.txt"), QStringLiteral("ELEVESCE2.txt")));
    // A results file named after Léa does not make her appear in any class.
    QVERIFY(ecrireOctets(QStringLiteral("Léa.txt"), " 7    15    92    150   05/03/2008\r\n\r\n"));

    // "léa" in ce1 and "LÉA" in CM2 match "Léa" without regard to case, and CM1, the class asked
    // about, is left out. ce1 comes before CM2, which a byte-wise sort would not give.
    QCOMPARE(classesQuiListent(QStringLiteral("Léa"), QStringLiteral("CM1")), QStringList({"ce1", "CM2"}));
    QCOMPARE(classesQuiListent(QStringLiteral("léa"), QStringLiteral("CM2")), QStringList({"ce1", "CM1"}));
    QCOMPARE(classesQuiListent(QStringLiteral("Paul"), QStringLiteral("CM1")), QStringList());
    // An empty class name leaves nothing out, so Paul's own class is returned.
    QCOMPARE(classesQuiListent(QStringLiteral("Paul"), QString()), QStringList({"CM1"}));
    // Whole names are compared: "Léa B." matches no "Léa".
    QCOMPARE(classesQuiListent(QStringLiteral("Léa B."), QString()), QStringList());
    // One class is named in the singular. Several are joined by commas, with "et" before the last.
    QCOMPARE(enumererClasses({"CM2"}), QStringLiteral("la classe CM2"));
    QCOMPARE(enumererClasses({"CE1", "CM1", "CM2"}), QStringLiteral("les classes CE1, CM1 et CM2"));
}

// Builds main() without a GUI application. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestFichiersDonnees)
#include "tst_fichiersdonnees.moc"
