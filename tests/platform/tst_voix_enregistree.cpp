// SPDX-License-Identifier: GPL-3.0-or-later
// The questions read aloud, heard: the program's voice library speaks
// through speech-dispatcher, started here in a folder of the test's own,
// into a PulseAudio null sink the test also starts, whose monitor is
// recorded. Skipped (exit 77) where no sound server can start or no French
// voice is installed.

#include "QtPeripheriques.h"
#include "ServeurSon.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <optional>
#include <vector>

using namespace tabulo;
using tabulo::essais::ServeurSon;

namespace {
ServeurSon *serveur = nullptr;
QtVoix *voix = nullptr;

QString decrire(const QList<essais::Salve> &liste)
{
    QStringList textes;
    for (const essais::Salve &s : liste)
        textes << QStringLiteral("%1-%2").arg(s.debut, 0, 'f', 2).arg(s.fin, 0, 'f', 2);
    return textes.join(QLatin1Char(' '));
}

// Words of one sentence, "Juste !" and the next question included, are at
// most half a second apart; sentences said at a child's pace are seconds
// apart.
constexpr double silenceEntrePhrases = 0.8;
} // namespace

class TestVoixEnregistree : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void unePhraseParQuestion();
    void laQuestionSuivanteCoupeLaPrecedente();
    void serviceRetrouveApresSaMort();
};

void TestVoixEnregistree::unePhraseParQuestion()
{
    // What a game says: the first question, a right answer with the next
    // question, a wrong answer, the score at the end.
    const QStringList phrases = {QStringLiteral("7 fois 8"), QStringLiteral("Juste ! 3 fois 8"),
                                 QStringLiteral("Faux"), QStringLiteral("Faux. Bilan : 94 sur 100.")};
    QVERIFY(serveur->enregistrer());
    QElapsedTimer chrono;
    chrono.start();
    std::vector<double> demandes;
    for (const QString &phrase : phrases) {
        // The next question once this one has been heard to its end, as a
        // child answers: on a loaded machine speech comes later.
        demandes.push_back(chrono.elapsed() / 1000.0);
        const qsizetype avant =
            essais::salves(serveur->enregistre(), ServeurSon::frequence, silenceEntrePhrases).size();
        voix->dire(phrase);
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QList<essais::Salve> s =
                    essais::salves(serveur->enregistre(), ServeurSon::frequence, silenceEntrePhrases);
                return s.size() > avant && chrono.elapsed() / 1000.0 - s.last().fin > 1.2;
            }(),
            15000);
    }
    const QList<essais::Salve> entendues =
        essais::salves(serveur->arreterEnregistrement(), ServeurSon::frequence, silenceEntrePhrases);
    QVERIFY2(entendues.size() == phrases.size(),
             qPrintable(QStringLiteral("%1 phrases entendues pour %2 : %3")
                            .arg(entendues.size())
                            .arg(phrases.size())
                            .arg(decrire(entendues))));
    // Each is spoken soon after it is asked for.
    for (int i = 0; i < entendues.size(); ++i) {
        QVERIFY2(entendues.at(i).debut - demandes.at(i) < 1.5, qPrintable(decrire(entendues)));
        QVERIFY2(entendues.at(i).fin - entendues.at(i).debut > 0.15, qPrintable(decrire(entendues)));
    }
}

void TestVoixEnregistree::laQuestionSuivanteCoupeLaPrecedente()
{
    // A child who answers before the sentence is over: the old sentence
    // stops, and only the new one is heard to its end.
    QVERIFY(serveur->enregistrer());
    voix->dire(QStringLiteral("Faux. Bilan : 94 sur 100. Faux. Bilan : 94 sur 100. Faux. Bilan : 94 sur 100."));
    QTest::qWait(1200);
    voix->dire(QStringLiteral("5 fois 9"));
    QTest::qWait(3000);
    const QList<essais::Salve> entendues =
        essais::salves(serveur->arreterEnregistrement(), ServeurSon::frequence, silenceEntrePhrases);
    QVERIFY2(!entendues.isEmpty(), "rien entendu");
    // The long sentence alone lasts well over 5 s.
    QVERIFY2(entendues.last().fin < 4.0, qPrintable(decrire(entendues)));
}

void TestVoixEnregistree::serviceRetrouveApresSaMort()
{
    // speech-dispatcher killed between two questions (it crashed, or the session ended it): the
    // next question finds it again, started anew, and is heard; the voice is not reported lost.
    QFile fichier(serveur->dossier() + QStringLiteral("/speech-dispatcher/pid/speech-dispatcher.pid"));
    if (!fichier.open(QIODevice::ReadOnly))
        QSKIP("speech-dispatcher de la séance introuvable (pas de fichier pid)");
    const pid_t service = fichier.readAll().trimmed().toInt();
    if (service <= 0)
        QSKIP("speech-dispatcher de la séance introuvable (fichier pid vide)");
    bool perdue = false;
    voix->setPerdue([&perdue] { perdue = true; });
    QCOMPARE(::kill(service, SIGKILL), 0);
    QTRY_VERIFY(::kill(service, 0) != 0);

    QVERIFY(serveur->enregistrer());
    voix->dire(QStringLiteral("6 fois 7"));
    QTRY_VERIFY_WITH_TIMEOUT(
        !essais::salves(serveur->enregistre(), ServeurSon::frequence, silenceEntrePhrases).isEmpty(), 15000);
    // Heard to its end, and the voice goes on: the next question too.
    QTest::qWait(1500);
    voix->dire(QStringLiteral("4 fois 9"));
    QTRY_VERIFY_WITH_TIMEOUT(
        essais::salves(serveur->enregistre(), ServeurSon::frequence, silenceEntrePhrases).size() >= 2, 15000);
    serveur->arreterEnregistrement();
    QVERIFY(!perdue);
    voix->setPerdue({});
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
    // speech-dispatcher is started by its first client, with the client's
    // environment: its socket in this folder, its sound into the null sink,
    // and none of the user's settings.
    qputenv("XDG_RUNTIME_DIR", son.dossier().toLocal8Bit());
    qputenv("HOME", son.dossier().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (son.dossier() + QStringLiteral("/config")).toLocal8Bit());
    QApplication application(argc, argv);
    int code = 0;
    {
        QtVoix parole;
        // Nothing of speech at launch: the library and Qt TextToSpeech come
        // with the voice's first use.
        auto chargee = [](const char *bibliotheque) {
            QFile carte(QStringLiteral("/proc/self/maps"));
            return carte.open(QIODevice::ReadOnly) && carte.readAll().contains(bibliotheque);
        };
        parole.dire(QStringLiteral("7 fois 8"));
        if (chargee("libtabulo_voix") || chargee("libQt6TextToSpeech")) {
            std::printf("ÉCHEC : la voix est chargée avant d'être préparée\n");
            return 1;
        }
        std::optional<bool> prete;
        parole.preparer([&prete](bool ok) { prete = ok; });
        if (!chargee("libtabulo_voix")) {
            std::printf("ÉCHEC : la voix n'est pas chargée par sa préparation\n");
            return 1;
        }
        QElapsedTimer chrono;
        chrono.start();
        while (!prete && chrono.elapsed() < 30000)
            QTest::qWait(50);
        if (prete != true) {
            std::printf("Pas de voix française (speech-dispatcher, espeak-ng) : test sauté\n");
            code = 77;
        } else {
            voix = &parole;
            TestVoixEnregistree essai;
            code = QTest::qExec(&essai, argc, argv);
        }
    }
    // The speech server the voice started ends with the test.
    QFile pid(son.dossier() + QStringLiteral("/speech-dispatcher/pid/speech-dispatcher.pid"));
    if (pid.open(QIODevice::ReadOnly)) {
        const int numero = pid.readAll().trimmed().toInt();
        if (numero > 0)
            ::kill(numero, SIGTERM);
    }
    return code;
}

#include "tst_voix_enregistree.moc"
