// SPDX-License-Identifier: GPL-3.0-or-later
// Guards what the program keeps out of its launch and loads on first use:
// the clips (with Qt Multimedia) at the first clip, Qt Print Support at the
// first printed line, libsodium at the first password check; and that each,
// once loaded, does its work.

#include "ImprimanteDifferee.h"
#include "MotDePasse.h"
#include "QtPeripheriques.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace tabulo;

namespace {

bool chargee(const char *bibliotheque)
{
    QFile carte(QStringLiteral("/proc/self/maps"));
    return carte.open(QIODevice::ReadOnly) && carte.readAll().contains(bibliotheque);
}

} // namespace

class TestChargementDiffere : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clipsAvecLaBibliothequeDesSons();
    void impressionAuPremierDocument();
    void motDePasseALaPremiereVerification();
};

void TestChargementDiffere::clipsAvecLaBibliothequeDesSons()
{
    QtSons sons;
    QVERIFY2(!QFile::exists(QStringLiteral(":/sons/bravo.wav")), "clips in the program itself");
    sons.jouer(Clip::Bravo);
    QVERIFY(chargee("libtabulo_sons"));
    for (const char *clip : {":/sons/bonne-reponse.wav", ":/sons/bravo.wav", ":/sons/fin.wav"})
        QVERIFY2(QFile::exists(QString::fromLatin1(clip)), clip);
}

void TestChargementDiffere::impressionAuPremierDocument()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString avant = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dossier.path()));

    ImprimanteDifferee imprimante;
    QVERIFY(!chargee("libQt6PrintSupport"));
    QCOMPARE(imprimante.finDocument().sortie, SortieImpression::Vide);
    imprimante.setNomDocument(QStringLiteral("Essai"));
    imprimante.imprimerLigne(QStringLiteral("Table de 7"));
    QVERIFY(chargee("libQt6PrintSupport"));
    const IssueImpression issue = imprimante.finDocument();
    QDir::setCurrent(avant);

    // A machine with a printer takes the page; this one has none and keeps a PDF.
    if (issue.sortie == SortieImpression::FichierPdf)
        QVERIFY(QFile(dossier.filePath(issue.fichier)).size() > 0);
    else
        QCOMPARE(issue.sortie, SortieImpression::Imprimante);
}

void TestChargementDiffere::motDePasseALaPremiereVerification()
{
    QTemporaryDir reglages;
    QCoreApplication::setOrganizationName(QStringLiteral("Tabulo"));
    QCoreApplication::setApplicationName(QStringLiteral("Tabulo"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, reglages.path());
    // libsodium's hash of "craie", stored as a change of password would.
    QVERIFY(motdepasse::empreinte().ecrire(QStringLiteral(
        "$argon2id$v=19$m=65536,t=2,p=1$TQkHzbzEclvvxcYwd1Iabg$vYP1+Dhjp5b2BwPB5UgebkE5GPBKZqaGZsVBS5MsW5I")));

    QVERIFY(!chargee("libsodium"));
    QVERIFY(!motdepasse::verifier(QStringLiteral("Craie")));
    QVERIFY(chargee("libsodium"));
    QVERIFY(motdepasse::verifier(QStringLiteral("craie")));
    QCOMPARE(motdepasse::changer(QStringLiteral("craie"), QStringLiteral("tableaux"), QStringLiteral("tableaux")),
             motdepasse::Changement::Fait);
    QVERIFY(motdepasse::verifier(QStringLiteral("tableaux")));
    QVERIFY(!motdepasse::verifier(QStringLiteral("craie")));
}

QTEST_MAIN(TestChargementDiffere)
#include "tst_chargement_differe.moc"
