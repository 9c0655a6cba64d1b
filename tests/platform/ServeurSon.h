// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A sound server of the test's own: PulseAudio with a null sink, reached by
// this process (and its children) through PULSE_SERVER, and parec recording
// the sink's monitor, so that what the program plays can be counted.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <cmath>

namespace tabulo::essais {

struct Salve
{
    double debut = 0; // seconds from the start of the recording
    double fin = 0;
};

// The stretches of sound in 16-bit mono PCM at `frequence`: 10 ms frames
// louder than -40 dBFS, with gaps shorter than `silenceMin` seconds bridged
// (a clip's own notes) and blips shorter than 50 ms dropped.
inline QList<Salve> salves(const QByteArray &pcm, int frequence, double silenceMin = 0.06)
{
    const int trame = frequence / 100;
    const qsizetype echantillons = pcm.size() / 2;
    const auto *donnees = reinterpret_cast<const qint16 *>(pcm.constData());
    QList<Salve> trouvees;
    double finDerniere = -1;
    for (qsizetype debut = 0; debut + trame <= echantillons; debut += trame) {
        double somme = 0;
        for (int i = 0; i < trame; ++i) {
            const double v = qFromLittleEndian(donnees[debut + i]) / 32768.0;
            somme += v * v;
        }
        if (std::sqrt(somme / trame) < 0.01)
            continue;
        const double t = double(debut) / frequence;
        if (!trouvees.isEmpty() && t - finDerniere < silenceMin)
            trouvees.last().fin = t + 0.01;
        else
            trouvees.append({t, t + 0.01});
        finDerniere = t + 0.01;
    }
    trouvees.removeIf([](const Salve &s) { return s.fin - s.debut < 0.05; });
    return trouvees;
}

class ServeurSon
{
public:
    static constexpr int frequence = 22050;

    ~ServeurSon()
    {
        arreter(m_parec);
        arreter(m_serveur);
    }

    // False, with the reason, when no server can be started here.
    bool demarrer(QString *pourquoi)
    {
        const QString programme = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (programme.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()) {
            *pourquoi = QStringLiteral("pulseaudio ou parec manque");
            return false;
        }
        if (!m_dossier.isValid()) {
            *pourquoi = QStringLiteral("pas de dossier temporaire");
            return false;
        }
        const QString socket = m_dossier.filePath(QStringLiteral("native"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_dossier.path());
        env.insert(QStringLiteral("HOME"), m_dossier.path());
        env.remove(QStringLiteral("PULSE_SERVER"));
        m_serveur.setProcessEnvironment(env);
        m_serveur.setStandardErrorFile(m_dossier.filePath(QStringLiteral("pulseaudio.log")));
        m_serveur.start(programme, {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                                    QStringLiteral("-n"), QStringLiteral("-L"),
                                    QStringLiteral("module-null-sink sink_name=nul"), QStringLiteral("-L"),
                                    QStringLiteral("module-native-protocol-unix socket=") + socket});
        if (!m_serveur.waitForStarted(5000)) {
            *pourquoi = QStringLiteral("pulseaudio ne démarre pas");
            return false;
        }
        for (int essai = 0; essai < 100 && !QFile::exists(socket); ++essai) {
            if (m_serveur.state() != QProcess::Running)
                break;
            QThread::msleep(50);
        }
        if (!QFile::exists(socket)) {
            QFile journal(m_dossier.filePath(QStringLiteral("pulseaudio.log")));
            journal.open(QIODevice::ReadOnly);
            *pourquoi = QStringLiteral("pulseaudio n'ouvre pas son socket : ") + QString::fromLocal8Bit(journal.readAll());
            return false;
        }
        m_adresse = QStringLiteral("unix:") + socket;
        qputenv("PULSE_SERVER", m_adresse.toLocal8Bit());
        return true;
    }

    QString adresse() const { return m_adresse; }
    QString dossier() const { return m_dossier.path(); }

    // Records the null sink's monitor as 16-bit mono PCM until arreterEnregistrement().
    bool enregistrer()
    {
        m_parec.setStandardOutputFile(m_dossier.filePath(QStringLiteral("monitor.raw")));
        m_parec.start(QStringLiteral("parec"),
                      {QStringLiteral("-d"), QStringLiteral("nul.monitor"), QStringLiteral("--raw"),
                       QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(frequence),
                       QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
        if (!m_parec.waitForStarted(5000))
            return false;
        // parec writes silence as soon as it is connected, which can take
        // seconds on a loaded machine.
        QFile sortie(m_dossier.filePath(QStringLiteral("monitor.raw")));
        for (int essai = 0; essai < 500; ++essai) {
            if (sortie.size() > 0)
                return true;
            QThread::msleep(20);
        }
        return false;
    }

    // What has been recorded so far.
    QByteArray enregistre() const
    {
        QFile sortie(m_dossier.filePath(QStringLiteral("monitor.raw")));
        return sortie.open(QIODevice::ReadOnly) ? sortie.readAll() : QByteArray();
    }

    QByteArray arreterEnregistrement()
    {
        arreter(m_parec);
        QFile sortie(m_dossier.filePath(QStringLiteral("monitor.raw")));
        return sortie.open(QIODevice::ReadOnly) ? sortie.readAll() : QByteArray();
    }

private:
    static void arreter(QProcess &processus)
    {
        if (processus.state() == QProcess::NotRunning)
            return;
        processus.terminate();
        if (!processus.waitForFinished(3000)) {
            processus.kill();
            processus.waitForFinished(3000);
        }
    }

    QTemporaryDir m_dossier;
    QProcess m_serveur;
    QProcess m_parec;
    QString m_adresse;
};

} // namespace tabulo::essais
