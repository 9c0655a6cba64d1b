// How soon a question is heard once it is shown: as the main window does, one
// handler puts the question in a label and asks the voice for it; the voice
// library speaks into a PulseAudio null sink started here, speech-dispatcher
// in a folder of its own. The moment the label is painted is read as a place
// in the monitor's recording (how much of it is written then, which lags the
// sound by parec's latency, so the figure errs long), and the sentence's
// first sound is found in that recording. Run by hand (bench/voix.sh);
// budget 300 ms. The first sentence after readying is shown apart: it may
// meet the speech server still warming.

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
            const QStringList phrases = {QStringLiteral("7 fois 8"), QStringLiteral("Juste ! 3 fois 9"),
                                         QStringLiteral("5 fois 6"),  QStringLiteral("Juste ! 8 fois 4"),
                                         QStringLiteral("9 fois 7"),  QStringLiteral("Juste ! 2 fois 2")};
            QLabel question;
            question.resize(300, 60);
            question.show();
            if (!QTest::qWaitForWindowExposed(&question))
                std::printf("the question is never shown\n");
            const QString enregistrement = son.dossier() + QStringLiteral("/monitor.raw");
            std::optional<double> affichee;
            PeintureVue vue(&question, [&] {
                if (!affichee)
                    affichee = QFileInfo(enregistrement).size() / 2.0 / ServeurSon::frequence;
            });
            std::vector<double> delais;
            for (const QString &phrase : phrases) {
                son.enregistrer();
                QTest::qWait(300);
                affichee.reset();
                // One handler, as Tabulo4::appliquer: the text, then the voice.
                question.setText(phrase);
                voix.dire(phrase);
                QTest::qWait(2500);
                const auto salves =
                    tabulo::essais::salves(son.arreterEnregistrement(), ServeurSon::frequence, 0.4);
                const double delai = salves.isEmpty() || !affichee ? -1 : (salves.first().debut - *affichee) * 1000;
                std::printf("  %-20s heard %6.0f ms after it is shown\n", qPrintable(phrase), delai);
                delais.push_back(delai);
            }
            std::vector<double> suivantes(delais.begin() + 1, delais.end());
            std::sort(suivantes.begin(), suivantes.end());
            const double mediane = suivantes.at(suivantes.size() / 2);
            const bool tous = std::all_of(delais.begin(), delais.end(), [](double d) { return d >= 0; });
            std::printf("question heard after it is shown: median %.0f ms, worst %.0f ms (first %.0f ms); "
                        "target <= 300 ms  %s\n",
                        mediane, suivantes.back(), delais.front(),
                        tous && suivantes.back() <= 300 ? "OK" : "OVER");
        }
    }
    QFile pid(son.dossier() + QStringLiteral("/speech-dispatcher/pid/speech-dispatcher.pid"));
    if (pid.open(QIODevice::ReadOnly) && pid.readAll().trimmed().toInt() > 0) {
        pid.seek(0);
        ::kill(pid.readAll().trimmed().toInt(), SIGTERM);
    }
    return code;
}
