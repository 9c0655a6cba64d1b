// SPDX-License-Identifier: GPL-3.0-or-later
// Guards the two deletions on fixture folders: exactly the files the teacher
// confirmed go (a student's results and facts files together, and no other
// student's), registers lose exactly one name (or the whole file when it
// was the last), every other file keeps its bytes, the main window's captions
// follow, and a failed file step is reported without breaking a register.

#include "BancEnseignant.h"

#include <QProcess>

#include <sys/resource.h>
#include <csignal>

using namespace tabulo;
using namespace tabulo::essais;

namespace {

// Selects which of the two deletion menu entries Banc::lancer calls.
enum class Operation { Eleve, Classe };

// A bench whose main window starts with ListeTables enabled and the table choice visible, so each
// test can see whether a deletion turns both off.
struct Banc : BancEnseignant
{
    Banc(const QString &classe, const QString &eleve)
        : BancEnseignant(classe, eleve)
    {
        principale.listeTablesActive = true;
        principale.choixTableVisible = true;
    }

    // Eleve calls the entry that deletes the chosen student, and Classe calls the entry that
    // deletes every student of the class.
    void lancer(Operation op)
    {
        if (op == Operation::Eleve)
            enseignant.mnuSupResultElevChoisi();
        else
            enseignant.mnuSuppResultatsEleves();
    }
};

// Builds the expected bytes of a register or of CLASSES.txt: each line is decoded from UTF-8,
// encoded in Latin-1 so an accented letter takes one byte, and ended by CRLF, so {"Claire", "Zoé"}
// gives "Claire\r\nZoé\r\n".
QByteArray crlf(std::initializer_list<const char *> lignes)
{
    QStringList l;
    for (const char *ligne : lignes)
        l << QString::fromUtf8(ligne);
    QByteArray octets;
    for (const QString &ligne : l)
        octets += ligne.toLatin1() + "\r\n";
    return octets;
}

using Contenus = QMap<QString, QByteArray>;

} // namespace

// Registers Operation with Qt's metatype system, so it can be a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(Operation)

class TestSuppression : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void surDossier_data();
    void surDossier();
    void eleveDefautEtEleveChoisi_data();
    void eleveDefautEtEleveChoisi();
    void refusPendantUnePartie_data();
    void refusPendantUnePartie();
    void soixanteElevesEtTrenteClasses();
    void registreQuiNePeutEtreReecrit();
    void resultatsQuiNePeuventEtreEffaces();
    void effacementAMoitie();
};

void TestSuppression::surDossier_data()
{
    QTest::addColumn<QString>("dossierFixture");
    QTest::addColumn<QStringList>("absentsAvant"); // files taken away before the run
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("eleve");
    QTest::addColumn<bool>("confirme");
    QTest::addColumn<QStringList>("partis");  // files that must be gone
    QTest::addColumn<Contenus>("reecrits");  // files with new bytes
    QTest::addColumn<QStringList>("messages"); // every box, in order
    QTest::addColumn<QString>("classeApres");
    QTest::addColumn<QString>("eleveApres");
    QTest::addColumn<bool>("listeApres"); // ListeTables enabled afterwards

    const QString confEleve = QStringLiteral("Voulez-vous réellement effacer les résultats de %1 ?");
    const QString confClasse =
        QStringLiteral("Voulez-vous réellement effacer les résultats de tous les élèves de cette classe ?");
    // Empty values for rows in which no file goes or none is rewritten.
    const QStringList rien;
    const Contenus aucun;
    // The note shown when a student's files are kept; %1 receives "« name » : la classe X", naming
    // the other class that lists the student.
    const QString gardeUn = QStringLiteral(
        "Les résultats de cet élève ont été gardés, car le même nom est dans la liste d'une autre classe : ces "
        "résultats sont peut-être aussi les siens.\n%1");
    using O = Operation;

    // When the student is the last one of the last class, the register and CLASSES.txt are deleted
    // rather than left empty, and both captions are cleared.
    QTest::newRow("only student of the only class: register and CLASSES.txt go")
        << "seule" << rien << O::Eleve << "CP" << "Léa" << true
        << QStringList{"Léa.txt", "ELEVESCP.txt", "CLASSES.txt"} << aucun << QStringList{confEleve.arg("Léa")}
        << QString() << QString() << false;
    QTest::newRow("only student of one class among others: its line leaves CLASSES.txt")
        << "ecole" << rien << O::Eleve << "CE2" << "Paul" << true
        << QStringList{"Paul.txt", "Paul.faits.txt", "ELEVESCE2.txt"}
        << Contenus{{"CLASSES.txt", crlf({"CE1", "CM1", "CM2", "CM3"})}} << QStringList{confEleve.arg("Paul")}
        << QString() << QString() << false;
    QTest::newRow("one of three students: the two others stay in order")
        << "ecole" << rien << O::Eleve << "CM1" << "Élodie" << true << QStringList{"Élodie.txt", "Élodie.faits.txt"}
        << Contenus{{"ELEVESCM1.txt", crlf({"Claire", "Zoé"})}} << QStringList{confEleve.arg("Élodie")} << "CM1"
        << QString() << false;
    QTest::newRow("student with facts and no results file: the facts go, the name leaves the register")
        << "ecole" << rien << O::Eleve << "CM1" << "Zoé" << true << QStringList{"Zoé.faits.txt"}
        << Contenus{{"ELEVESCM1.txt", crlf({"Claire", "Élodie"})}} << QStringList{confEleve.arg("Zoé")} << "CM1"
        << QString() << false;
    QTest::newRow("student not in the register: register kept as it was")
        << "ecole" << rien << O::Eleve << "CM1" << "Orphelin" << true
        << QStringList{"Orphelin.txt", "Orphelin.faits.txt"} << aucun << QStringList{confEleve.arg("Orphelin")}
        << "CM1" << QString() << false;
    // The deletion is confirmed, yet no file goes: because CE1 lists Basile, a second box explains
    // why his results were kept.
    QTest::newRow("student another class lists, though not this one: results kept")
        << "ecole" << rien << O::Eleve << "CM1" << "Basile" << true << rien << aucun
        << QStringList{confEleve.arg("Basile"), gardeUn.arg("« Basile » : la classe CE1")} << "CM1" << QString()
        << false;
    // The CM3 register also holds names that match program files; those lines must come back
    // exactly as they were, in Latin-1, while only Hugo.txt goes.
    QTest::newRow("refused names of a hand-edited register are kept when another leaves")
        << "ecole" << rien << O::Eleve << "CM3" << "Hugo" << true << QStringList{"Hugo.txt"}
        << Contenus{{"ELEVESCM3.txt", crlf({"CLASSES", "ELEVESCM1", "Anne.faits"})}}
        << QStringList{confEleve.arg("Hugo")}
        << "CM3" << QString() << false;
    QTest::newRow("student, Cancel leaves every file and the captions")
        << "ecole" << rien << O::Eleve << "CM1" << "Élodie" << false << rien << aucun
        << QStringList{confEleve.arg("Élodie")} << "CM1" << "Élodie" << true;
    QTest::newRow("student with no student chosen: error, no confirmation")
        << "ecole" << rien << O::Eleve << "CM1" << QString() << true << rien << aucun
        << QStringList{"Vous n'avez pas choisi l'élève !"} << "CM1" << QString() << true;
    // The class has no register, so the results still go, and a box says that no name could be
    // removed from a list.
    QTest::newRow("default student whose class is gone: results go, the teacher is told, the student forgotten")
        << "ecole" << rien << O::Eleve << "CM9" << "Orphelin" << true
        << QStringList{"Orphelin.txt", "Orphelin.faits.txt"} << aucun
        << QStringList{confEleve.arg("Orphelin"),
                       "Les résultats de Orphelin ont été effacés. La classe CM9 n'a pas de liste d'élèves : aucun "
                       "nom n'en a été enlevé."}
        << "CM9" << QString() << false;
    QTest::newRow("default student whose class is gone, listed in another class: results kept")
        << "ecole" << rien << O::Eleve << "CM9" << "Anne" << true << rien << aucun
        << QStringList{confEleve.arg("Anne"),
                       "La classe CM9 n'a pas de liste d'élèves : aucun nom n'en a été enlevé.",
                       gardeUn.arg("« Anne » : la classe CE1")}
        << "CM9" << QString() << false;
    QTest::newRow("student another class also lists: leaves the register, results and facts kept")
        << "homonymes" << rien << O::Eleve << "CM1" << "A" << true << rien
        << Contenus{{"ELEVESCM1.txt", crlf({"B", "C"})}}
        << QStringList{confEleve.arg("A"), gardeUn.arg("« A » : la classe CM2")} << "CM1" << QString() << false;
    // A register that CLASSES.txt does not name, and that lists the student in small letters,
    // still counts as another class listing that student.
    QTest::newRow("student a register not in CLASSES.txt lists in small letters: kept, as a classroom PC shares the file")
        << "homonymes" << rien << O::Eleve << "CM2" << "D" << true << rien
        << Contenus{{"ELEVESCM2.txt", crlf({"A"})}}
        << QStringList{confEleve.arg("D"), gardeUn.arg("« D » : la classe CE1")} << "CM2" << QString() << false;
    // CLASSES.txt is removed before the snapshot, so it is not in "avant"; if the deletion
    // recreated it, "apres" would hold one file too many and the size check would fail.
    QTest::newRow("CLASSES.txt missing: the register still goes, no CLASSES.txt appears")
        << "ecole" << QStringList{"CLASSES.txt"} << O::Eleve << "CE2" << "Paul" << true
        << QStringList{"Paul.txt", "Paul.faits.txt", "ELEVESCE2.txt"} << aucun << QStringList{confEleve.arg("Paul")} << QString()
        << QString() << false;

    // Only the five students' files that exist are listed as gone; the orphan's files are not
    // listed, so they must keep their bytes.
    QTest::newRow("whole class of five: results and facts files that exist go; the orphan's stay")
        << "ecole" << rien << O::Classe << "CM2" << "Bruno" << true
        << QStringList{"Bruno.txt", "Bruno.faits.txt", "David.txt", "Emma.faits.txt", "Félix.txt", "ELEVESCM2.txt"}
        << Contenus{{"CLASSES.txt", crlf({"CE1", "CE2", "CM1", "CM3"})}} << QStringList{confClasse} << QString()
        << QString() << false;
    QTest::newRow("whole class naming program files or another's facts: those files are never deleted")
        << "ecole" << rien << O::Classe << "CM3" << QString() << true << QStringList{"Hugo.txt", "ELEVESCM3.txt"}
        << Contenus{{"CLASSES.txt", crlf({"CE1", "CE2", "CM1", "CM2"})}} << QStringList{confClasse} << QString()
        << QString() << false;
    QTest::newRow("whole class: a student another class lists keeps results, the others' go")
        << "homonymes" << rien << O::Classe << "CM1" << QString() << true
        << QStringList{"B.txt", "ELEVESCM1.txt"} << Contenus{{"CLASSES.txt", crlf({"CM2"})}}
        << QStringList{confClasse, gardeUn.arg("« A » : la classe CM2")} << QString() << QString() << false;
    QTest::newRow("whole class, Cancel leaves every file and the captions")
        << "ecole" << rien << O::Classe << "CM2" << "Bruno" << false << rien << aucun << QStringList{confClasse}
        << "CM2" << "Bruno" << true;
    QTest::newRow("whole class with no class chosen: error, no confirmation")
        << "ecole" << rien << O::Classe << QString() << "Bruno" << true << rien << aucun
        << QStringList{"Vous n'avez pas choisi la classe !"} << QString() << "Bruno" << true;
    // With no register, the confirmation is shown but no file goes; the class caption and the
    // table list stay, and the student caption is cleared.
    QTest::newRow("whole class whose register is missing: nothing deleted, class kept")
        << "ecole" << rien << O::Classe << "CM9" << "Anne" << true << rien << aucun << QStringList{confClasse}
        << "CM9" << QString() << true;
}

// Each file present before the run must be gone, rewritten to the expected bytes, or
// byte-identical. The size check then catches any file that appeared, since "partis" names only
// files that existed.
void TestSuppression::surDossier()
{
    QFETCH(QString, dossierFixture);
    QFETCH(QStringList, absentsAvant);
    QFETCH(Operation, operation);
    QFETCH(QString, classe);
    QFETCH(QString, eleve);
    QFETCH(bool, confirme);
    QFETCH(QStringList, partis);
    QFETCH(Contenus, reecrits);
    QFETCH(QStringList, messages);
    QFETCH(QString, classeApres);
    QFETCH(QString, eleveApres);
    QFETCH(bool, listeApres);

    const DossierDeTravail dossier(fixture(qPrintable(dossierFixture)));
    for (const QString &nom : absentsAvant)
        QVERIFY(QFile::remove(nom));
    const Contenus avant = dossier.contenu();

    Banc b(classe, eleve);
    // The single answer the confirmation box will get: OK carries out the deletion, and Annuler
    // refuses it.
    b.boites.reponses = {confirme ? ReponseMessage::OK : ReponseMessage::Annuler};
    b.lancer(operation);

    QStringList invites;
    for (const MessageAffiche &m : b.boites.messages)
        invites << m.invite;
    // All boxes are compared in order, so an unexpected extra box, or a missing one, fails the
    // row.
    QCOMPARE(invites, messages);

    const Contenus apres = dossier.contenu();
    for (auto it = avant.cbegin(); it != avant.cend(); ++it) {
        const QString &nom = it.key();
        if (partis.contains(nom))
            QVERIFY2(!apres.contains(nom), qPrintable(nom + " should be gone"));
        else if (reecrits.contains(nom))
            QCOMPARE(apres.value(nom), reecrits.value(nom));
        else
            QVERIFY2(apres.value(nom) == it.value(), qPrintable(nom + " should be untouched"));
    }
    // For example, in the Paul row three files go and CLASSES.txt is only rewritten, so "apres"
    // must hold exactly three files fewer than "avant".
    QCOMPARE(apres.size(), avant.size() - partis.size());

    QCOMPARE(b.principale.classe(), classeApres);
    QCOMPARE(b.principale.eleveAffiche(), eleveApres);
    // Both flags are compared with the same expected value, since the list and the table choice
    // are switched together.
    QCOMPARE(b.principale.listeTablesActive, listeApres);
    QCOMPARE(b.principale.choixTableVisible, listeApres);
}

// "defaut" holds the lines written to DEFAUT.txt (class, then student), and an empty list means no
// DEFAUT.txt at all. "nomEleve" is placed in the main window before the run.
void TestSuppression::eleveDefautEtEleveChoisi_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("eleve");
    QTest::addColumn<QStringList>("defaut"); // "DEFAUT.txt" before the run
    QTest::addColumn<bool>("defautReste");
    QTest::addColumn<QString>("nomEleve"); // the name the next game would be stored under
    QTest::addColumn<bool>("nomEleveReste");
    using O = Operation;
    QTest::newRow("the default student deleted: DEFAUT.txt and the chosen name go")
        << O::Eleve << "CM1" << "B" << QStringList{"CM1", "B"} << false << "B" << false;
    QTest::newRow("another student deleted: the default and the chosen name stay")
        << O::Eleve << "CM1" << "B" << QStringList{"CM1", "C"} << true << "C" << true;
    // Deleting D of CM2 leaves the default, which is D of CM1, untouched; the stored name A
    // belongs to neither.
    QTest::newRow("same name as the default in another class: the default stays")
        << O::Eleve << "CM2" << "D" << QStringList{"CM1", "D"} << true << "A" << true;
    QTest::newRow("the default's class deleted: DEFAUT.txt goes, with the chosen name of that class")
        << O::Classe << "CM1" << QString() << QStringList{"CM1", "C"} << false << "C" << false;
    QTest::newRow("another class deleted: the default stays")
        << O::Classe << "CM2" << QString() << QStringList{"CM1", "C"} << true << "C" << true;
    // There is no DEFAUT.txt here; the stored name D belongs to CM2 without being shown, and it
    // must still be cleared.
    QTest::newRow("the class deleted while the game is stored under one of its students, shown nowhere")
        << O::Classe << "CM2" << QString() << QStringList() << true << "D" << false;
    // A default with an empty student line names only the class. The empty stored name counts as
    // kept, so the game must stay enabled.
    QTest::newRow("a default class alone goes with its class")
        << O::Classe << "CM1" << QString() << QStringList{"CM1", ""} << false << "" << true;
    QTest::newRow("a default student whose class has no register: DEFAUT.txt goes")
        << O::Eleve << "CM9" << "B" << QStringList{"CM9", "B"} << false << "B" << false;
}

void TestSuppression::eleveDefautEtEleveChoisi()
{
    // Guards what a deletion leaves for the next game and the next start: no
    // game is stored under a deleted name, and "DEFAUT.txt" never names a
    // deleted student or class.
    QFETCH(Operation, operation);
    QFETCH(QString, classe);
    QFETCH(QString, eleve);
    QFETCH(QStringList, defaut);
    QFETCH(bool, defautReste);
    QFETCH(QString, nomEleve);
    QFETCH(bool, nomEleveReste);

    const DossierDeTravail dossier(fixture("homonymes"));
    if (!defaut.isEmpty())
        QVERIFY(ecrireOctets(QStringLiteral("DEFAUT.txt"), lignesCRLF(defaut)));
    // When no default was written, this reads a missing file, so "stays" then means DEFAUT.txt
    // must still be absent.
    const QByteArray defautAvant = octetsDe(QStringLiteral("DEFAUT.txt"));
    Banc b(classe, eleve);
    b.principale.nomEleve = nomEleve;
    // The game starts enabled, so the test can check that it is switched off exactly when the
    // stored name is cleared.
    b.principale.jouerActif = true;
    b.lancer(operation);

    QCOMPARE(octetsDe(QStringLiteral("DEFAUT.txt")), defautReste ? defautAvant : QByteArray("<absent>"));
    QCOMPARE(b.principale.nomEleve, nomEleveReste ? nomEleve : QString());
    QCOMPARE(b.principale.jouerActif, nomEleveReste);
    bool dit = false;
    // No row may raise an error box. A notice mentioning "par défaut" must appear exactly when an
    // existing default was removed.
    for (const MessageAffiche &m : std::as_const(b.boites.messages)) {
        QVERIFY2(m.style != StyleMessage::Erreur, qPrintable(m.invite));
        dit = dit || (m.style == StyleMessage::Avis && m.invite.contains(QStringLiteral("par défaut")));
    }
    // A default that went is said, not left to be found at the next start.
    QCOMPARE(dit, !defaut.isEmpty() && !defautReste);
}

void TestSuppression::refusPendantUnePartie_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("joueur");
    QTest::addColumn<bool>("refus");
    QTest::newRow("the player deleted") << Operation::Eleve << "B" << true;
    QTest::newRow("the player's class deleted") << Operation::Classe << "B" << true;
    QTest::newRow("another student while B plays") << Operation::Eleve << "C" << false;
    QTest::newRow("between games") << Operation::Eleve << "" << false;
}

void TestSuppression::refusPendantUnePartie()
{
    // The end of a game writes the player's results file: no deletion of the
    // player or their class while it runs, with a box that says why.
    QFETCH(Operation, operation);
    QFETCH(QString, joueur);
    QFETCH(bool, refus);
    const DossierDeTravail dossier(fixture("homonymes"));
    const auto avant = dossier.contenu();
    Banc b(QStringLiteral("CM1"), QStringLiteral("B"));
    // The callback reports the name of the student playing a game, or nullopt between games; the
    // row with an empty "joueur" stands for that case.
    b.enseignant.setJoueurEnPartie([joueur]() -> std::optional<QString> {
        return joueur.isEmpty() ? std::nullopt : std::optional(joueur);
    });
    // Cancelling the confirmation keeps the folder intact in the rows that are not refused, so the
    // single box must be the confirmation. In refused rows it must be the error, shown before any
    // confirmation.
    b.boites.reponses = {ReponseMessage::Annuler};
    b.lancer(operation);
    QCOMPARE(b.boites.messages.size(), 1);
    QCOMPARE(b.boites.messages[0].style, refus ? StyleMessage::Erreur : StyleMessage::Confirmation);
    if (refus)
        QVERIFY2(b.boites.messages[0].invite.startsWith(QStringLiteral("« B » joue une partie")),
                 qPrintable(b.boites.messages[0].invite));
    QCOMPARE(dossier.contenu(), avant);
    QCOMPARE(b.principale.eleveAffiche(), QStringLiteral("B"));
}

// Names are zero-padded, from "Classe 01" to "Classe 30" and from "Élève 01" to "Élève 60". Classe
// 25 lists all sixty students, and Classe 30 lists only "Seul".
void TestSuppression::soixanteElevesEtTrenteClasses()
{
    // No name is lost or moved, whatever the size of the registers.
    const DossierDeTravail dossier;
    QStringList classes, eleves;
    for (int i = 1; i <= 30; ++i)
        classes << QStringLiteral("Classe %1").arg(i, 2, 10, QLatin1Char('0'));
    for (int i = 1; i <= 60; ++i)
        eleves << QStringLiteral("Élève %1").arg(i, 2, 10, QLatin1Char('0'));
    QVERIFY(ecrireOctets(QStringLiteral("CLASSES.txt"), lignesCRLF(classes)));
    QVERIFY(ecrireOctets(QStringLiteral("ELEVESClasse 25.txt"), lignesCRLF(eleves)));
    QVERIFY(ecrireOctets(QStringLiteral("ELEVESClasse 30.txt"), lignesCRLF({QStringLiteral("Seul")})));
    for (const QString &e : eleves)
        QVERIFY(ecrireOctets(e + QStringLiteral(".txt"), " 7    15    92    150   05/03/2008\r\n\r\n"));

    {
        Banc b(QStringLiteral("Classe 25"), QStringLiteral("Élève 55"));
        b.lancer(Operation::Eleve);
        QStringList restants = eleves;
        // Index 54 is "Élève 55", since the numbering starts at 1.
        restants.removeAt(54);
        QCOMPARE(octetsDe(QStringLiteral("ELEVESClasse 25.txt")), lignesCRLF(restants));
        QVERIFY(!QFile::exists(QStringLiteral("Élève 55.txt")));
        // A neighbour's results file must survive, and CLASSES.txt stays as it was because Classe
        // 25 still has students.
        QVERIFY(QFile::exists(QStringLiteral("Élève 60.txt")));
        QCOMPARE(octetsDe(QStringLiteral("CLASSES.txt")), lignesCRLF(classes));
    }
    {
        // The last class of thirty leaves with its only student.
        Banc b(QStringLiteral("Classe 30"), QStringLiteral("Seul"));
        b.lancer(Operation::Eleve);
        // Classe 30 is the last line, at index 29, so the expected file keeps Classe 01 to Classe
        // 29 in their order.
        QCOMPARE(octetsDe(QStringLiteral("CLASSES.txt")), lignesCRLF(classes.mid(0, 29)));
    }
    {
        Banc b(QStringLiteral("Classe 25"), QString());
        b.lancer(Operation::Classe);
        // Élève 55.txt is already gone; every other student's file must now go with the class.
        for (const QString &e : eleves)
            QVERIFY(!QFile::exists(e + QStringLiteral(".txt")));
        QStringList restantes = classes.mid(0, 29);
        // Index 24 of the remaining list is "Classe 25".
        restantes.removeAt(24);
        QCOMPARE(octetsDe(QStringLiteral("CLASSES.txt")), lignesCRLF(restantes));
    }
}

void TestSuppression::registreQuiNePeutEtreReecrit()
{
    // A register that cannot be rewritten (a full disk) is reported, and
    // stays whole: the student is still listed. Nothing is removed without
    // its lock, which a full disk cannot name: the results stay too.
    const DossierDeTravail dossier(fixture("ecole"));
    const QByteArray registre = octetsDe(QStringLiteral("ELEVESCM1.txt"));
    Banc b(QStringLiteral("CM1"), QStringLiteral("Élodie"));

    // No file may grow: even root cannot write past this limit.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit ancienne{};
    getrlimit(RLIMIT_FSIZE, &ancienne);
    rlimit zero = ancienne;
    zero.rlim_cur = 0;
    // A soft limit of zero makes any write that would grow a file fail, so the register cannot be
    // rewritten.
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &zero), 0);
    b.lancer(Operation::Eleve);
    // The limit is restored right after the run and before any check, so a failing QCOMPARE, which
    // returns at once, cannot leave later writes blocked.
    setrlimit(RLIMIT_FSIZE, &ancienne);

    // Two boxes are expected: the confirmation, then the error.
    QCOMPARE(b.boites.messages.size(), 2);
    QCOMPARE(b.boites.messages.last().style, StyleMessage::Erreur);
    QCOMPARE(b.boites.messages.last().titre, QStringLiteral("Erreur"));
    QCOMPARE(octetsDe(QStringLiteral("ELEVESCM1.txt")), registre);
    QVERIFY(QFile::exists(QStringLiteral("Élodie.txt")));
    QCOMPARE(b.principale.eleveAffiche(), QStringLiteral("Élodie"));
}

void TestSuppression::resultatsQuiNePeuventEtreEffaces()
{
    // A results file that resists deletion is reported; the class keeps its
    // register and its line, so nothing names what is gone.
    const DossierDeTravail dossier(fixture("ecole"));
    const QString tetu = dossier.chemin() + QStringLiteral("/David.txt");
    // chattr +i makes the file immutable; when the command fails, for lack of rights or of support
    // by the file system, the test is skipped.
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), tetu}) != 0)
        QSKIP("chattr +i is not available here");
    const Contenus avant = dossier.contenu();
    Banc b(QStringLiteral("CM2"), QString());
    b.lancer(Operation::Classe);
    // The flag is cleared before any check, so a failing QCOMPARE cannot leave an immutable file
    // in the folder.
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), tetu});

    QCOMPARE(b.boites.messages.size(), 2);
    QCOMPARE(b.boites.messages.last().style, StyleMessage::Erreur);
    const Contenus apres = dossier.contenu();
    // The test expects Bruno's results gone while David's stay; even so, the register and
    // CLASSES.txt must keep their bytes.
    QVERIFY(!apres.contains(QStringLiteral("Bruno.txt")));
    QVERIFY(apres.contains(QStringLiteral("David.txt")));
    QCOMPARE(apres.value(QStringLiteral("ELEVESCM2.txt")), avant.value(QStringLiteral("ELEVESCM2.txt")));
    QCOMPARE(apres.value(QStringLiteral("CLASSES.txt")), avant.value(QStringLiteral("CLASSES.txt")));
    QCOMPARE(b.principale.classe(), QStringLiteral("CM2"));
}

void TestSuppression::effacementAMoitie()
{
    // A student's deletion that stopped half-way, the results file gone and
    // the facts file still there, says so rather than that nothing went;
    // the student stays listed, and deleting again finishes the work.
    const DossierDeTravail dossier(fixture("ecole"));
    const QString tetu = dossier.chemin() + QStringLiteral("/Élodie.faits.txt");
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), tetu}) != 0)
        QSKIP("chattr +i is not available here");
    const QByteArray registre = octetsDe(QStringLiteral("ELEVESCM1.txt"));
    {
        // This bench lives inside the block, so it is destroyed before the second deletion runs on
        // a fresh bench.
        Banc b(QStringLiteral("CM1"), QStringLiteral("Élodie"));
        b.lancer(Operation::Eleve);
        // The flag is cleared before the checks, which both lets the second deletion remove the
        // facts file and keeps a failing check from leaving it immutable.
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), tetu});
        QCOMPARE(b.boites.messages.size(), 2);
        QCOMPARE(b.boites.messages.last().style, StyleMessage::Erreur);
        QCOMPARE(b.boites.messages.last().invite,
                 QStringLiteral("« Élodie.txt » a été effacé, mais « Élodie.faits.txt » n'a pas pu l'être : l'élève "
                                "reste dans la liste de sa classe. Effacez-le de nouveau pour finir."));
        QVERIFY(!QFile::exists(QStringLiteral("Élodie.txt")));
        QVERIFY(QFile::exists(QStringLiteral("Élodie.faits.txt")));
        QCOMPARE(octetsDe(QStringLiteral("ELEVESCM1.txt")), registre);
    }
    Banc b(QStringLiteral("CM1"), QStringLiteral("Élodie"));
    b.lancer(Operation::Eleve);
    // Élodie.txt is already gone, and this time nothing fails, so no error box follows the
    // confirmation.
    QCOMPARE(b.boites.messages.size(), 1); // the confirmation alone
    QVERIFY(!QFile::exists(QStringLiteral("Élodie.faits.txt")));
    // The register holds Latin-1 bytes, so the name is searched for in that encoding.
    QVERIFY(!octetsDe(QStringLiteral("ELEVESCM1.txt")).contains(QStringLiteral("Élodie").toLatin1()));
}

QTEST_MAIN(TestSuppression)
#include "tst_suppression.moc"
