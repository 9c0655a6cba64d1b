// How soon a question is heard once it is asked for: the voice library speaks
// into a PulseAudio null sink started here, speech-dispatcher in a folder of
// its own; each sentence's first sound in the monitor's recording, beside the
// moment it was asked for. Run by hand; budget 300 ms. The first sentence
// after readying is shown apart: it may meet the speech server still warming.

#include "QtPeripheriques.h"
#include "ServeurSon.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <optional>
#include <vector>

using tabulo::essais::ServeurSon;

int main(int argc, char **argv)
{
    ServeurSon son;
    QString pourquoi;
    if (!son.demarrer(&pourquoi)) {
        std::printf("no sound server: %s\n", qPrintable(pourquoi));
        return 1;
    }
    qputenv("XDG_RUNTIME_DIR", son.dossier().toLocal8Bit());
    qputenv("HOME", son.dossier().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (son.dossier() + QStringLiteral("/config")).toLocal8Bit());
    QApplication application(argc, argv);
    int code = 0;
    {
        tabulo::QtVoix voix;
        QElapsedTimer chrono;
        chrono.start();
        std::optional<bool> prete;
        voix.preparer([&prete](bool ok) { prete = ok; });
        while (!prete && chrono.elapsed() < 30000)
            QTest::qWait(10);
        std::printf("voice readied in %lld ms: %s\n", chrono.elapsed(), prete == true ? "French voice" : "none");
        if (prete != true) {
            code = 1;
        } else {
            const QStringList phrases = {QStringLiteral("7 fois 8"), QStringLiteral("Juste ! 3 fois 9"),
                                         QStringLiteral("5 fois 6"),  QStringLiteral("Juste ! 8 fois 4"),
                                         QStringLiteral("9 fois 7"),  QStringLiteral("Juste ! 2 fois 2")};
            std::vector<double> delais;
            for (const QString &phrase : phrases) {
                son.enregistrer();
                QElapsedTimer depuisEnregistrement;
                depuisEnregistrement.start();
                QTest::qWait(300);
                const double demande = depuisEnregistrement.nsecsElapsed() / 1e9;
                voix.dire(phrase);
                QTest::qWait(2500);
                const auto salves =
                    tabulo::essais::salves(son.arreterEnregistrement(), ServeurSon::frequence, 0.4);
                const double delai = salves.isEmpty() ? -1 : (salves.first().debut - demande) * 1000;
                std::printf("  %-20s heard after %6.0f ms\n", qPrintable(phrase), delai);
                delais.push_back(delai);
            }
            std::vector<double> suivantes(delais.begin() + 1, delais.end());
            std::sort(suivantes.begin(), suivantes.end());
            const double mediane = suivantes.at(suivantes.size() / 2);
            std::printf("question heard after it is asked for: median %.0f ms, worst %.0f ms (first %.0f ms); "
                        "target <= 300 ms  %s\n",
                        mediane, suivantes.back(), delais.front(), suivantes.back() <= 300 ? "OK" : "OVER");
        }
    }
    QFile pid(son.dossier() + QStringLiteral("/speech-dispatcher/pid/speech-dispatcher.pid"));
    if (pid.open(QIODevice::ReadOnly) && pid.readAll().trimmed().toInt() > 0) {
        pid.seek(0);
        ::kill(pid.readAll().trimmed().toInt(), SIGTERM);
    }
    return code;
}
