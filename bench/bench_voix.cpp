// SPDX-License-Identifier: GPL-3.0-or-later
// How soon a question is heard once it is shown: as the main window does, one
// handler puts the question in a label and asks the voice for it; the voice
// library speaks into a PulseAudio null sink started here, speech-dispatcher
// in a folder of its own. The moment the label is painted is read as a place
// in the monitor's recording (how much of it is written then, which lags the
// sound by parec's latency, so the figure errs long), and the question's
// first sound after it is found in that recording, at a slow child's pace
// (each question heard to its end) and a quick one's (each cut short by
// the next). Run by hand (bench/voix.sh); budget 300 ms. The first
// question of each pace is shown apart: it may meet the server idle.

#include "QtPeripheriques.h"
#include "ServeurSon.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

using tabulo::essais::ServeurSon;

namespace {

// Tells when a widget is painted.
class PeintureVue : public QObject
{
public:
    PeintureVue(QWidget *vue, std::function<void()> peinte) : m_peinte(std::move(peinte))
    {
        vue->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (evenement->type() == QEvent::Paint)
            m_peinte();
        return QObject::eventFilter(objet, evenement);
    }

private:
    std::function<void()> m_peinte;
};

} // namespace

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
    double charge[1] = {0};
    ::getloadavg(charge, 1);
    std::printf("load average %.2f\n", charge[0]);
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
            // The questions as a game says them with "&Sons" on: the right
            // answer's clip is the verdict, the voice says the question alone.
            const QStringList questions = {QStringLiteral("7 fois 8"), QStringLiteral("3 fois 9"),
                                           QStringLiteral("5 fois 6"), QStringLiteral("8 fois 4"),
                                           QStringLiteral("9 fois 7"), QStringLiteral("2 fois 2"),
                                           QStringLiteral("6 fois 3"), QStringLiteral("4 fois 8")};
            QLabel question;
            question.resize(300, 60);
            question.show();
            if (!QTest::qWaitForWindowExposed(&question))
                std::printf("the question is never shown\n");
            const QString enregistrement = son.dossier() + QStringLiteral("/monitor.raw");
            double affichee = -1;
            PeintureVue vue(&question, [&] {
                if (affichee < 0)
                    affichee = QFileInfo(enregistrement).size() / 2.0 / ServeurSon::frequence;
            });
            // A slow child hears each question to its end; a quick one
            // answers while it is still being said, which cuts it short: the
            // next one must still start at once. The first sound after the
            // display is found with a fine silence, so that the cut between
            // two questions shows.
            struct Allure
            {
                const char *nom;
                int entreQuestionsMs;
            };
            bool dansLeBudget = true;
            for (const Allure allure : {Allure{"slow (2.5 s an answer)", 2500}, Allure{"quick (0.5 s an answer)", 500}}) {
                son.enregistrer();
                QTest::qWait(300);
                std::vector<double> affichages;
                for (const QString &texte : questions) {
                    affichee = -1;
                    // One handler, as Tabulo4::appliquer: the text, then the voice.
                    question.setText(texte);
                    voix.dire(texte);
                    QTest::qWait(allure.entreQuestionsMs);
                    affichages.push_back(affichee);
                }
                QTest::qWait(2000);
                const auto entendues = tabulo::essais::salves(son.arreterEnregistrement(), ServeurSon::frequence, 0.02);
                std::vector<double> delais;
                for (const double moment : affichages) {
                    double delai = -1;
                    for (const auto &salve : entendues) {
                        if (moment >= 0 && salve.debut > moment + 0.005) {
                            delai = (salve.debut - moment) * 1000;
                            break;
                        }
                    }
                    delais.push_back(delai);
                }
                std::printf("  %s:", allure.nom);
                for (const double d : delais)
                    std::printf(" %.0f", d);
                std::printf(" ms\n");
                // The first question of a run may meet the server idle.
                std::vector<double> suivantes(delais.begin() + 1, delais.end());
                std::sort(suivantes.begin(), suivantes.end());
                const bool tous = suivantes.front() >= 0;
                const double mediane = suivantes.at(suivantes.size() / 2);
                const bool ok = tous && suivantes.back() <= 300;
                dansLeBudget = dansLeBudget && ok;
                std::printf("question heard after it is shown, %s: median %.0f ms, worst %.0f ms (first %.0f ms); "
                            "target <= 300 ms  %s\n",
                            allure.nom, mediane, suivantes.back(), delais.front(), ok ? "OK" : "OVER");
            }
            code = dansLeBudget ? 0 : 1;
        }
    }
    QFile pid(son.dossier() + QStringLiteral("/speech-dispatcher/pid/speech-dispatcher.pid"));
    if (pid.open(QIODevice::ReadOnly) && pid.readAll().trimmed().toInt() > 0) {
        pid.seek(0);
        ::kill(pid.readAll().trimmed().toInt(), SIGTERM);
    }
    return code;
}
