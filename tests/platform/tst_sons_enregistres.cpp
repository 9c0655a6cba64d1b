// SPDX-License-Identifier: GPL-3.0-or-later
// What a child hears, recorded: the real clips through the program's sound
// library into a PulseAudio null sink started here, its monitor recorded and
// the bursts counted. Skipped (exit 77) where no sound server can start.

#include "QtPeripheriques.h"
#include "ServeurSon.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>

using namespace tabulo;
using tabulo::essais::ServeurSon;

namespace {
ServeurSon *serveur = nullptr;

QString decrire(const QList<essais::Salve> &liste)
{
    QStringList textes;
    for (const essais::Salve &s : liste)
        textes << QStringLiteral("%1-%2").arg(s.debut, 0, 'f', 2).arg(s.fin, 0, 'f', 2);
    return textes.join(QLatin1Char(' '));
}
} // namespace

class TestSonsEnregistres : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void chaqueBonneReponseSEntend_data();
    void chaqueBonneReponseSEntend();
};

void TestSonsEnregistres::chaqueBonneReponseSEntend_data()
{
    // Pauses between the plays, in ms. A child who knows the table answers
    // every 0.7 s, just more than the clip lasts, so each one is heard apart;
    // the slow ones afterwards must still be heard.
    QTest::addColumn<QList<int>>("pauses");
    QTest::newRow("rapide puis lent") << QList<int>{700, 700, 700, 700, 700, 1200, 1200};
    QTest::newRow("en alternance") << QList<int>{1200, 700, 700, 1500, 700, 700};
}

void TestSonsEnregistres::chaqueBonneReponseSEntend()
{
    QFETCH(QList<int>, pauses);
    QVERIFY(serveur->enregistrer());
    {
        QtSons sons;
        QElapsedTimer chrono;
        chrono.start();
        qint64 prochain = 0;
        sons.jouer(Clip::BonneReponse);
        for (int pause : pauses) {
            // Paced on the clock, so that the pauses do not drift.
            prochain += pause;
            QTest::qWait(int(std::max<qint64>(0, prochain - chrono.elapsed())));
            sons.jouer(Clip::BonneReponse);
        }
        QTest::qWait(1000);
    }
    const QList<essais::Salve> entendues =
        essais::salves(serveur->arreterEnregistrement(), ServeurSon::frequence);
    QVERIFY2(entendues.size() == pauses.size() + 1,
             qPrintable(QStringLiteral("%1 sons entendus pour %2 bonnes réponses : %3")
                            .arg(entendues.size())
                            .arg(pauses.size() + 1)
                            .arg(decrire(entendues))));
    // Each one is the whole clip, not a click or a cut.
    for (const essais::Salve &s : entendues)
        QVERIFY2(s.fin - s.debut > 0.3, qPrintable(decrire(entendues)));
}

int main(int argc, char **argv)
{
    ServeurSon son;
    QString pourquoi;
    if (!son.demarrer(&pourquoi)) {
        std::printf("Pas de serveur de son (%s) : test sauté\n", qPrintable(pourquoi));
        return 77;
    }
    serveur = &son;
    QApplication application(argc, argv);
    TestSonsEnregistres essai;
    return QTest::qExec(&essai, argc, argv);
}

#include "tst_sons_enregistres.moc"
