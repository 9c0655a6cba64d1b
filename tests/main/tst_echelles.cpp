// SPDX-License-Identifier: GPL-3.0-or-later
// Guards every window at the scales of a classroom's big screen ("Grand
// écran" at 1920 x 1080, 2560 x 1440, 3840 x 2160): the text every label
// draws lies wholly inside its box, the tails of the q and p of a last line
// included, which a fractional scale draws lower than scale 1 does; and the
// "Bravo !" window's frame reaches its four edges.
// Each scale runs in a process of its own (Qt reads QT_SCALE_FACTOR once);
// the windows are opened as a child and a teacher open them, then each
// label is drawn in a box grown where its text could spill, and the ink
// found there compared with its own box.

#include "EssaisTabulo4.h"

#include "EssaisEnseignant.h"

#include <QProcess>
#include <QTextStream>

using namespace tabulo;

namespace {

const char *const argumentEnfant = "--etiquettes-a-l-echelle";

// Where the label's text goes past its box, in device pixels, or nothing.
// The label is drawn in a box grown on the sides its alignment lets the text
// spill over (a box wrapping its words keeps its width, and so its lines).
QString debordement(QLabel *etiquette)
{
    if (etiquette->text().isEmpty() || !etiquette->pixmap().isNull())
        return {};
    const QRect avant = etiquette->geometry();
    const QRect interieur = etiquette->contentsRect();
    const Qt::Alignment a = etiquette->alignment();
    const int marge = std::max(avant.height(), 40);
    const int haut = a & Qt::AlignTop ? 0 : a & Qt::AlignBottom ? 2 * marge : marge;
    int gauche = 0;
    int largeur = 0;
    if (!etiquette->wordWrap()) {
        gauche = a & Qt::AlignLeft ? 0 : a & Qt::AlignRight ? 2 * marge : marge;
        largeur = 2 * marge;
    }
    etiquette->setGeometry(avant.adjusted(-gauche, -haut, largeur - gauche, 2 * marge - haut));
    const QImage image = etiquette->grab().toImage();
    const QRect dedans = etiquette->contentsRect();
    etiquette->setGeometry(avant);

    // Inside the grown box's frame, which a fractional scale smears over a
    // second device pixel.
    const double r = image.devicePixelRatio();
    const int bord = int(std::ceil(r));
    const QRect zone = QRect(QPoint(int(dedans.left() * r), int(dedans.top() * r)),
                             QPoint(int((dedans.right() + 1) * r) - 1, int((dedans.bottom() + 1) * r) - 1))
                           .adjusted(bord, bord, -bord, -bord);
    const QColor fond = image.pixelColor(zone.topLeft());
    auto encre = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return std::abs(c.red() - fond.red()) + std::abs(c.green() - fond.green()) + std::abs(c.blue() - fond.blue())
             > 96;
    };
    QRect lettres;
    for (int y = zone.top(); y <= zone.bottom(); ++y) {
        for (int x = zone.left(); x <= zone.right(); ++x) {
            if (encre(x, y))
                lettres |= QRect(x, y, 1, 1);
        }
    }
    if (lettres.isEmpty())
        return QStringLiteral("no text drawn");
    // Back to the label's own box, in device pixels.
    lettres.translate(-int(gauche * r), -int(haut * r));
    const QRect boite(QPoint(int(std::ceil(interieur.left() * r)), int(std::ceil(interieur.top() * r))),
                      QPoint(int((interieur.right() + 1) * r) - 1, int((interieur.bottom() + 1) * r) - 1));
    if (boite.contains(lettres))
        return {};
    return QStringLiteral("\"%1\": its letters (%2, %3 to %4, %5) leave its box (%6, %7 to %8, %9)")
        .arg(etiquette->text().left(40))
        .arg(lettres.left())
        .arg(lettres.top())
        .arg(lettres.right())
        .arg(lettres.bottom())
        .arg(boite.left())
        .arg(boite.top())
        .arg(boite.right())
        .arg(boite.bottom());
}

// Every label of the window, shown or not (a label the game shows later
// draws the same text then).
QStringList defauts(QWidget *fenetre, const QString &nom)
{
    QStringList lignes;
    if (!fenetre) {
        lignes << nom + QStringLiteral(": not open");
        return lignes;
    }
    for (QLabel *etiquette : fenetre->findChildren<QLabel *>()) {
        const QString defaut = debordement(etiquette);
        if (!defaut.isEmpty())
            lignes << QStringLiteral("%1 %2: %3").arg(nom, etiquette->objectName(), defaut);
    }
    return lignes;
}

// The "Bravo !" window's outer frame, read in device pixels along its four
// edges, from its opening (a window that opens empty shows a white box).
QStringList cadreBravo(QWidget *bravo)
{
    if (!bravo)
        return {QStringLiteral("frmBravo: not open")};
    const QImage image = bravo->grab().toImage();
    const QColor bord = bravo->palette().color(QPalette::WindowText);
    const int l = image.width(), h = image.height();
    QStringList lignes;
    for (const QPoint p : {QPoint(1, h / 2), QPoint(l - 2, h / 2), QPoint(l / 2, 1), QPoint(l / 2, h - 2)}) {
        if (image.pixelColor(p) != bord)
            lignes << QStringLiteral("frmBravo: no frame at (%1, %2) of %3 x %4 device pixels")
                          .arg(p.x()).arg(p.y()).arg(l).arg(h);
    }
    return lignes;
}

// A secondary window opened from the main window's menu, checked, closed.
QStringList ouvrirEtVerifier(essais::BancTabulo4 &b, const QString &entree, const QString &fenetre,
                             bool motDePasse = false)
{
    if (motDePasse) {
        b.cliquerMenu(QStringLiteral("mnuMotDePasse"));
        essais::validerMotDePasse(QStringLiteral("TK58WHMD"));
    }
    b.cliquerMenu(entree);
    QWidget *w = essais::fenetreVisible(fenetre);
    QStringList lignes = defauts(w, fenetre);
    if (w)
        QTest::keyClick(w, Qt::Key_Escape);
    QCoreApplication::processEvents();
    if (essais::fenetreVisible(fenetre) && w)
        w->close();
    return lignes;
}

// The child process: every window at the scale it was started with.
int verifierALEchelle()
{
    essais::isolerReglages();
    essais::DossierDeTravail dossier;
    if (!essais::ecrireOctets(QStringLiteral("CLASSES.txt"), essais::lignesCRLF({QStringLiteral("CM1")}))
        || !essais::ecrireOctets(QStringLiteral("ELEVESCM1.txt"), QByteArray("Zo\xe9\r\nL\xe9o\r\n"))
        || !essais::ecrireOctets(QStringLiteral("Zo\u00e9.txt"),
                                 essais::lignesCRLF({QStringLiteral(" 7    18   90    61   02/03/2008"), QString()})))
        return 2;
    essais::BancTabulo4 b(essais::avecEleve());
    b.fenetre->show();
    QStringList lignes;

    // The instruction as the whiteboard shows it, for a person to look at.
    const QString echelle = qEnvironmentVariable("QT_SCALE_FACTOR");
    b.controle<QLabel>(QStringLiteral("lblChangElev"))
        ->grab()
        .save(QStringLiteral(TABULO_CAPTURES "/consigne-echelle-%1.png").arg(echelle));

    lignes << defauts(b.fenetre.get(), QStringLiteral("Tabulo4"));
    // A game with mistakes fills the figures, the score and the facts to review.
    b.cliquerTable(7);
    b.partie(3, 61);
    lignes << defauts(b.fenetre.get(), QStringLiteral("Tabulo4 after a game"));
    b.fenetre->Timer3_Timer();
    lignes << defauts(essais::fenetreVisible(QStringLiteral("frmFin")), QStringLiteral("frmFin"));
    b.cliquerTable(7);
    b.partie(0, 10);
    b.fenetre->Timer2_Timer();
    QWidget *bravo = essais::fenetreVisible(QStringLiteral("frmBravo"));
    lignes << cadreBravo(bravo);
    if (bravo)
        bravo->grab().save(QStringLiteral(TABULO_CAPTURES "/frmBravo-ouverture-echelle-%1.png").arg(echelle));
    lignes << defauts(bravo, QStringLiteral("frmBravo"));

    for (int N = 2; N <= 9; ++N)
        lignes << ouvrirEtVerifier(b, QStringLiteral("mnuTable%1").arg(N), QStringLiteral("Table%1").arg(N));
    lignes << ouvrirEtVerifier(b, QStringLiteral("mnuAPropos"), QStringLiteral("frmApropos"));
    lignes << ouvrirEtVerifier(b, QStringLiteral("mnuMotDePasse"), QStringLiteral("frmMotDePasse"));
    lignes << ouvrirEtVerifier(b, QStringLiteral("mnuChangerMotDePasse"), QStringLiteral("frmChangerMotDePasse"));
    lignes << ouvrirEtVerifier(b, QStringLiteral("mnuLectResultElevChoisi"), QStringLiteral("frmLecResElCh"), true);
    lignes << ouvrirEtVerifier(b, QStringLiteral("mnuResTable7"), QStringLiteral("frmLectResultEleves"), true);
    lignes << ouvrirEtVerifier(b, QStringLiteral("mnuProgressionElevChoisi"), QStringLiteral("frmProgression"), true);
    lignes << ouvrirEtVerifier(b, QStringLiteral("mnuTableauDeBord"), QStringLiteral("frmTableauDeBord"), true);
    lignes << ouvrirEtVerifier(b, QStringLiteral("mnuRenommerEleve"), QStringLiteral("frmRenommer"), true);
    // The register dialogs last: leaving them may change the chosen class and student.
    lignes << ouvrirEtVerifier(b, QStringLiteral("mnuEntChoixNomElev"), QStringLiteral("frmEntChoixNomElev"));
    lignes << ouvrirEtVerifier(b, QStringLiteral("mnuEntChoixClasse"), QStringLiteral("frmEntreeChoixClasse"));

    QTextStream sortie(stdout);
    for (const QString &ligne : lignes)
        sortie << ligne << '\n';
    return lignes.isEmpty() ? 0 : 1;
}

} // namespace

class TestEtiquettesEntieres : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lettresEntieres_data();
    void lettresEntieres();
};

void TestEtiquettesEntieres::lettresEntieres_data()
{
    QTest::addColumn<QString>("echelle");
    QTest::newRow("fenêtre normale") << QStringLiteral("1");
    QTest::newRow("1920 x 1080") << QStringLiteral("1.8");
    QTest::newRow("2560 x 1440") << QStringLiteral("2.45");
    QTest::newRow("3840 x 2160") << QStringLiteral("3.7");
}

void TestEtiquettesEntieres::lettresEntieres()
{
    QFETCH(QString, echelle);
    QProcess enfant;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), echelle);
    enfant.setProcessEnvironment(env);
    enfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    enfant.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(argumentEnfant)});
    QVERIFY(enfant.waitForFinished(120000));
    const QString sortie = QString::fromUtf8(enfant.readAllStandardOutput());
    QVERIFY2(enfant.exitStatus() == QProcess::NormalExit && enfant.exitCode() == 0, qPrintable(sortie));
}

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], argumentEnfant) == 0)
        return verifierALEchelle();
    TestEtiquettesEntieres essai;
    return QTest::qExec(&essai, argc, argv);
}

#include "tst_echelles.moc"
