// SPDX-License-Identifier: GPL-3.0-or-later
// Guards the real devices: message boxes in the three styles with French
// buttons and always usable, the clips in the format the game relies on,
// sound that stays silent and harmless without a sound device.

#include "QtPeripheriques.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QStyle>
#include <QMessageBox>
#include <QPushButton>
#include <QSoundEffect>
#include <QAccessible>
#include <QClipboard>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <algorithm>

using namespace tabulo;

Q_DECLARE_METATYPE(StyleMessage)
Q_DECLARE_METATYPE(ReponseMessage)
Q_DECLARE_METATYPE(QMessageBox::Icon)

namespace {

struct BoiteLue
{
    bool trouvee = false;
    bool active = false;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QString titre;
    QString texte;
    Qt::TextFormat format = Qt::AutoText;
    QStringList boutons;
};

// Reads the box that afficher() is waiting on, then closes it the given way:
// a button's text clicks that button, "Esc" and "Entrée" press the key, "close" closes
// the window as the title bar would.
BoiteLue lireEtFermer(std::function<ReponseMessage()> afficher, const QString &facon,
                      ReponseMessage &reponse)
{
    BoiteLue lue;
    QTimer::singleShot(0, [&] {
        auto *boite = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!boite)
            return;
        lue.trouvee = true;
        lue.active = boite->isEnabled();
        lue.icone = boite->icon();
        lue.titre = boite->windowTitle();
        lue.texte = boite->text();
        lue.format = boite->textFormat();
        for (QAbstractButton *bouton : boite->buttons())
            lue.boutons << bouton->text();
        lue.boutons.sort();
        QAbstractButton *vise = nullptr;
        for (QAbstractButton *bouton : boite->buttons()) {
            if (bouton->text() == facon)
                vise = bouton;
        }
        if (vise)
            QTest::mouseClick(vise, Qt::LeftButton);
        else if (facon == QLatin1String("Esc"))
            QTest::keyClick(boite, Qt::Key_Escape);
        else if (facon == QLatin1String("Entrée"))
            QTest::keyClick(boite, Qt::Key_Return);
        else if (facon == QLatin1String("close"))
            boite->close();
        // A box that ignored its input would wait for ever: end the test instead.
        if (boite->isVisible())
            boite->done(-1);
    });
    reponse = afficher();
    return lue;
}

struct FormatWav
{
    int canaux = 0;
    int frequence = 0;
    int bits = 0;
    int format = 0;
    double duree = 0;
};

FormatWav lireWav(const QString &chemin)
{
    FormatWav wav;
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return wav;
    const QByteArray octets = fichier.readAll();
    if (!octets.startsWith("RIFF") || octets.mid(8, 4) != "WAVE")
        return wav;
    int blocOctets = 0;
    for (qsizetype pos = 12; pos + 8 <= octets.size();) {
        const QByteArray nom = octets.mid(pos, 4);
        const auto taille = qFromLittleEndian<quint32>(octets.constData() + pos + 4);
        const char *corps = octets.constData() + pos + 8;
        if (nom == "fmt ") {
            wav.format = qFromLittleEndian<quint16>(corps);
            wav.canaux = qFromLittleEndian<quint16>(corps + 2);
            wav.frequence = int(qFromLittleEndian<quint32>(corps + 4));
            blocOctets = qFromLittleEndian<quint16>(corps + 12);
            wav.bits = qFromLittleEndian<quint16>(corps + 14);
        } else if (nom == "data" && blocOctets > 0 && wav.frequence > 0) {
            wav.duree = double(taille) / blocOctets / wav.frequence;
        }
        pos += 8 + taille + (taille & 1);
    }
    return wav;
}

} // namespace

class TestPeripheriques : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void boitesMessage_data();
    void boitesMessage();
    void boiteUtilisableQuandLaFenetreEstDesactivee();
    void avisEntier();
    void boitesFermeesQuandRienNeTientPlus();
    void texteSimplePourLecteurEtCopie();
    void clips_data();
    void clips();
    void sonsSansPeripherique();
    void icone();
    void flecheDesMenusLueQuandMontree();
};

void TestPeripheriques::initTestCase()
{
    // No sound server, as on a build machine: whatever this machine has.
    qputenv("PULSE_SERVER", "unix:/nonexistent/tabulo-sans-son");
    QVERIFY(installerTraductionQt(*QCoreApplication::instance()));
}

void TestPeripheriques::boitesMessage_data()
{
    QTest::addColumn<StyleMessage>("style");
    QTest::addColumn<QString>("facon");
    QTest::addColumn<QMessageBox::Icon>("icone");
    QTest::addColumn<QStringList>("boutons");
    QTest::addColumn<ReponseMessage>("reponse");

    const QStringList okSeul{QStringLiteral("OK")};
    const QStringList okAnnuler{QStringLiteral("Annuler"), QStringLiteral("OK")};
    QTest::newRow("erreur: icône critique et OK") << StyleMessage::Erreur << "OK" << QMessageBox::Critical
                                                  << okSeul << ReponseMessage::OK;
    QTest::newRow("confirmation acceptée") << StyleMessage::Confirmation << "OK" << QMessageBox::Question
                                           << okAnnuler << ReponseMessage::OK;
    QTest::newRow("confirmation annulée") << StyleMessage::Confirmation << "Annuler" << QMessageBox::Question
                                          << okAnnuler << ReponseMessage::Annuler;
    QTest::newRow("confirmation fermée par Esc: Annuler")
        << StyleMessage::Confirmation << "Esc" << QMessageBox::Question << okAnnuler << ReponseMessage::Annuler;
    QTest::newRow("confirmation fermée par la barre de titre: Annuler")
        << StyleMessage::Confirmation << "close" << QMessageBox::Question << okAnnuler << ReponseMessage::Annuler;
    QTest::newRow("avis: sans icône, OK") << StyleMessage::Avis << "OK" << QMessageBox::NoIcon << okSeul
                                          << ReponseMessage::OK;
    const QStringList ouvrirOk{QStringLiteral("&Ouvrir"), QStringLiteral("OK")};
    QTest::newRow("avis d'un fichier: OK") << StyleMessage::AvisFichier << "OK" << QMessageBox::NoIcon
                                           << ouvrirOk << ReponseMessage::OK;
    QTest::newRow("avis d'un fichier: Ouvrir") << StyleMessage::AvisFichier << "&Ouvrir" << QMessageBox::NoIcon
                                               << ouvrirOk << ReponseMessage::Oui;
    const QStringList ouiNon{QStringLiteral("&Non"), QStringLiteral("&Oui")};
    QTest::newRow("question: Oui") << StyleMessage::Question << "&Oui" << QMessageBox::Question << ouiNon
                                   << ReponseMessage::Oui;
    QTest::newRow("question: Entrée est Non") << StyleMessage::Question << "Entrée" << QMessageBox::Question
                                              << ouiNon << ReponseMessage::Non;
    QTest::newRow("question fermée par Esc: Non")
        << StyleMessage::Question << "Esc" << QMessageBox::Question << ouiNon << ReponseMessage::Non;
    QTest::newRow("question fermée par la barre de titre: Non")
        << StyleMessage::Question << "close" << QMessageBox::Question << ouiNon << ReponseMessage::Non;
}

void TestPeripheriques::boitesMessage()
{
    QFETCH(StyleMessage, style);
    QFETCH(QString, facon);
    // A typed name that looks like markup must be shown as typed.
    const QString invite = QStringLiteral("Supprimer les résultats de <b>Zoé</b> ?");
    QtBoitesMessage boites;
    ReponseMessage reponse{};
    const BoiteLue lue = lireEtFermer(
        [&] { return boites.afficher(nullptr, style, invite, QStringLiteral("Confirmation")); }, facon, reponse);

    QVERIFY(lue.trouvee);
    QTEST(lue.icone, "icone");
    QTEST(lue.boutons, "boutons");
    QCOMPARE(lue.titre, QStringLiteral("Confirmation"));
    QCOMPARE(lue.texte, invite);
    QCOMPARE(lue.format, Qt::PlainText);
    QTEST(reponse, "reponse");
}

void TestPeripheriques::boiteUtilisableQuandLaFenetreEstDesactivee()
{
    // The box belongs to the main window, which a secondary window disables
    // while the box waits: the box must still take the click, and stay tied
    // to the window it was asked for.
    QMainWindow principale;
    principale.show();
    QVERIFY(QTest::qWaitForWindowExposed(&principale));
    QWindow *rattachement = nullptr;
    QTimer::singleShot(0, &principale, [&] {
        principale.setEnabled(false);
        if (QWidget *boite = QApplication::activeModalWidget())
            rattachement = boite->windowHandle()->transientParent();
    });
    QtBoitesMessage boites;
    ReponseMessage reponse = ReponseMessage::OK;
    const BoiteLue lue = lireEtFermer(
        [&] {
            return boites.afficher(&principale, StyleMessage::Confirmation, QStringLiteral("Continuer ?"),
                                   QStringLiteral("Confirmation"));
        },
        QStringLiteral("Annuler"), reponse);
    QVERIFY(lue.trouvee);
    QVERIFY(lue.active);
    QCOMPARE(reponse, ReponseMessage::Annuler);
    QCOMPARE(rattachement, principale.windowHandle());
}

void TestPeripheriques::avisEntier()
{
    // Guards a notice read whole: its title not cut by the title bar (the box is wider than the
    // title in bold, with room left for the bar's icon and buttons) and a file name in « » kept
    // on one line, the box growing to hold it.
    const QString titre = QStringLiteral("Tabulo Tables de multiplication");
    const QString fichier = QStringLiteral("Résultats CM2 Mme Lefebvre-Duval et Mme Martin-Durand.csv");
    int largeurBoite = 0;
    int largeurTexte = 0;
    QString texte;
    QTimer::singleShot(0, [&] {
        auto *boite = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!boite)
            return;
        largeurBoite = boite->width();
        const auto *etiquette = boite->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        largeurTexte = etiquette ? etiquette->contentsRect().width() : 0;
        texte = boite->text().remove(QChar(0x2060));
        boite->done(0);
    });
    QtBoitesMessage boites;
    boites.afficher(nullptr, StyleMessage::Avis,
                    QStringLiteral("Les résultats de la classe sont enregistrés dans le fichier « %1 ».").arg(fichier),
                    titre);
    QFont gras = QApplication::font();
    gras.setBold(true);
    QVERIFY2(largeurBoite >= QFontMetrics(gras).horizontalAdvance(titre) + 100, qPrintable(QString::number(largeurBoite)));
    const QString nomInsecable = QStringLiteral("« %1 »").arg(fichier).replace(u' ', QChar::Nbsp);
    QVERIFY(texte.contains(nomInsecable));
    QVERIFY2(largeurTexte >= QFontMetrics(QApplication::font()).horizontalAdvance(nomInsecable),
             qPrintable(QString::number(largeurTexte)));
}

void TestPeripheriques::texteSimplePourLecteurEtCopie()
{
    // Guards what a screen reader reads and Ctrl+C copies from a box: the
    // path as written, without the joiners and no-break blanks that keep it
    // on one line on screen.
    const QString chemin = QStringLiteral("Archives/CM2 2025-2026");
    const QString invite = QStringLiteral("Les fichiers sont dans le dossier « %1 ».").arg(chemin);
    QString nomAccessible;
    QString affiche;
    QString copie;
    QTimer::singleShot(0, [&] {
        auto *boite = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!boite)
            return;
        const auto *etiquette = boite->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        nomAccessible = etiquette ? QAccessible::queryAccessibleInterface(const_cast<QLabel *>(etiquette))->text(
                                        QAccessible::Name)
                                  : QString();
        affiche = boite->text();
        QTest::keyClick(boite, Qt::Key_C, Qt::ControlModifier);
        copie = QGuiApplication::clipboard()->text();
        boite->done(0);
    });
    QtBoitesMessage boites;
    boites.afficher(nullptr, StyleMessage::Avis, invite, QStringLiteral("Tabulo Tables de multiplication"));
    QVERIFY2(affiche.contains(QChar(0x2060)) && affiche.contains(QChar::Nbsp), qPrintable(affiche));
    QCOMPARE(nomAccessible, invite);
    QVERIFY2(copie.contains(u'\n' + invite + u'\n'), qPrintable(copie));
    QVERIFY(copie.contains(QStringLiteral("Tabulo Tables de multiplication")));
}

void TestPeripheriques::clips_data()
{
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<int>("canaux");
    QTest::addColumn<double>("duree");

    QTest::newRow("bonne réponse: stéréo, 0,63 s") << ":/sons/bonne-reponse.wav" << 2 << 0.63;
    QTest::newRow("bravo: mono, 1,59 s") << ":/sons/bravo.wav" << 1 << 1.59;
    QTest::newRow("fin: stéréo, 0,92 s") << ":/sons/fin.wav" << 2 << 0.92;
}

void TestPeripheriques::clips()
{
    QFETCH(QString, chemin);
    QFETCH(double, duree);
    const FormatWav wav = lireWav(chemin);
    QCOMPARE(wav.format, 1); // PCM
    QCOMPARE(wav.frequence, 22050);
    QCOMPARE(wav.bits, 16);
    QTEST(wav.canaux, "canaux");
    QVERIFY2(qAbs(wav.duree - duree) < 0.01, qPrintable(QString::number(wav.duree)));
}

void TestPeripheriques::boitesFermeesQuandRienNeTientPlus()
{
    // The quit question, then an error box over it, both closed at once when
    // the game they were about ends under them: each answers as its close
    // button would, the question Non (the program goes on).
    QtBoitesMessage boites;
    ReponseMessage interieure = ReponseMessage::Oui;
    QTimer::singleShot(0, this, [&] {
        interieure = boites.afficher(nullptr, StyleMessage::Erreur, QStringLiteral("Erreur"), QStringLiteral("Erreur"));
    });
    QTimer::singleShot(200, this, [&] { boites.fermerOuvertes(); });
    QCOMPARE(boites.afficher(nullptr, StyleMessage::Question, QStringLiteral("Veux-tu vraiment quitter ?"),
                             QStringLiteral("Confirmation")),
             ReponseMessage::Non);
    QCOMPARE(interieure, ReponseMessage::OK);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    boites.fermerOuvertes(); // none open: nothing to do
}

void TestPeripheriques::sonsSansPeripherique()
{
    auto bibliothequeSonsChargee = [] {
        QFile carte(QStringLiteral("/proc/self/maps"));
        return carte.open(QIODevice::ReadOnly) && carte.readAll().contains("libtabulo_sons");
    };
    QtSons sons;
    QVERIFY2(!bibliothequeSonsChargee(), "no multimedia before the first clip");

    QElapsedTimer chrono;
    chrono.start();
    for (int tour = 0; tour < 3; ++tour) {
        for (Clip clip : {Clip::BonneReponse, Clip::Bravo, Clip::Fin})
            sons.jouer(clip);
        sons.bip();
    }
    QVERIFY2(chrono.elapsed() < 1000, qPrintable(QString::number(chrono.elapsed())));
    QVERIFY(bibliothequeSonsChargee());

    // The clips load in the background: each must end ready, none in error.
    // Each play has its own effect, which claims to play on without a device.
    const QList<QSoundEffect *> effets = sons.findChildren<QSoundEffect *>();
    QCOMPARE(effets.size(), 9);
    const auto enChargement = [&effets] {
        return static_cast<int>(std::count_if(effets.begin(), effets.end(), [](const QSoundEffect *effet) {
            return effet->status() == QSoundEffect::Null || effet->status() == QSoundEffect::Loading;
        }));
    };
    QTRY_COMPARE(enChargement(), 0);
    for (QSoundEffect *effet : effets)
        QCOMPARE(effet->status(), QSoundEffect::Ready);
    for (QWidget *fenetre : QApplication::topLevelWidgets())
        QVERIFY2(!fenetre->isVisible(), "no box about the missing sound device");
}

void TestPeripheriques::icone()
{
    const QIcon icone = iconeApplication();
    QVERIFY(!icone.isNull());
    QCOMPARE(icone.pixmap(48, 48).size(), QSize(48, 48));
    QVERIFY(icone.availableSizes().contains(QSize(16, 16)));
}

// The menu bar's overflow arrow, read only when drawn, is the style's own
// picture at every size it is drawn at, in the icon and in its copies.
void TestPeripheriques::flecheDesMenusLueQuandMontree()
{
    installerStyle();
    const QIcon fleche = QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    QVERIFY(!fleche.isNull());
    const QIcon copie = fleche;
    QList<QSize> tailles;
    for (const int cote : {8, 16, 32}) {
        const QImage attendue(QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1.png").arg(cote));
        QVERIFY(!attendue.isNull());
        tailles << attendue.size();
        QCOMPARE(fleche.pixmap(attendue.size()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 attendue.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    QCOMPARE(copie.availableSizes(), tailles);
}

QTEST_MAIN(TestPeripheriques)
#include "tst_peripheriques.moc"
