// SPDX-License-Identifier: GPL-3.0-or-later
// The questions read aloud through Qt TextToSpeech, in a library of its own
// that QtVoix loads when the voice is first readied: Qt TextToSpeech, its
// speech-dispatcher plugin and the speech server it starts cost the launch
// nothing.

#include "Peripheriques.h"

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QTextToSpeech>
#include <QThread>
#include <QTimer>
#include <QVoice>

#include <functional>
#include <optional>
#include <vector>

namespace {

// How long a sentence may wait for its first sound before the speech
// service is taken for gone: speech-dispatcher, once running, starts a
// sentence in a few tens of milliseconds.
constexpr int attenteDebutMs = 1500;

// Lives on the speech thread: the engine is made there, since connecting to
// speech-dispatcher, which starts the server when none runs yet, waits for it.
class Parleur : public QObject
{
public:
    // Told on the speech thread: `silence(n)` once sentence n (and every one
    // before it) is over or was never heard; `perdue()` when the service
    // cannot be found again.
    std::function<void(int)> silence;
    std::function<void()> perdue;

    // True when a French voice is chosen.
    bool initialiser()
    {
        if (!QTextToSpeech::availableEngines().contains(QStringLiteral("speechd")))
            return false;
        m_surveillance = new QTimer(this);
        m_surveillance->setSingleShot(true);
        m_surveillance->setInterval(attenteDebutMs);
        connect(m_surveillance, &QTimer::timeout, this, [this] { pasDeSon(); });
        if (!faireMoteur())
            return false;
        m_pret = true;
        return true;
    }

    void dire(const QString &texte, int numero)
    {
        if (!m_pret)
            return;
        // speech-dispatcher gone (it died, or a session ended it): Qt's
        // engine says so, or stays silent. A new engine starts the server
        // again.
        if (m_moteur->state() == QTextToSpeech::Error && !retablir())
            return;
        m_texte = texte;
        m_numero = numero;
        m_reessaye = false;
        parler();
    }

private:
    bool faireMoteur()
    {
        delete m_moteur;
        m_moteur = new QTextToSpeech(QStringLiteral("speechd"), this);
        if (m_moteur->state() == QTextToSpeech::Error)
            return false;
        const QLocale francais(QLocale::French, QLocale::France);
        bool trouve = false;
        for (const QLocale &langue : m_moteur->availableLocales()) {
            if (langue.language() == QLocale::French) {
                m_moteur->setLocale(langue == francais ? francais : langue);
                trouve = true;
                if (langue == francais)
                    break;
            }
        }
        if (!trouve || m_moteur->availableVoices().isEmpty())
            return false;
        // A little slower than a grown-up's pace, for a young child.
        m_moteur->setRate(-0.15);
        connect(m_moteur, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State etat) {
            if (etat == QTextToSpeech::Speaking) {
                m_surveillance->stop();
            } else if (etat == QTextToSpeech::Ready && !m_surveillance->isActive()) {
                // The last sentence asked for is over (a sentence cut short
                // by the next one reports Ready before that one starts,
                // while its watch runs).
                if (silence)
                    silence(m_numero);
            } else if (etat == QTextToSpeech::Error) {
                m_surveillance->stop();
                if (silence)
                    silence(m_numero);
            }
        });
        return true;
    }

    // A new engine, which finds the speech service again or starts it.
    bool retablir()
    {
        if (faireMoteur())
            return true;
        m_pret = false;
        if (perdue)
            perdue();
        if (silence)
            silence(m_numero);
        return false;
    }

    void parler()
    {
        m_surveillance->start();
        // Whatever the engine's state says: the end of a sentence cut short
        // reaches it after the next one has begun and calls the engine
        // ready while that one is heard, which the next question would then
        // wait behind.
        m_moteur->stop(QTextToSpeech::BoundaryHint::Immediate);
        m_moteur->say(m_texte);
        if (m_moteur->state() == QTextToSpeech::Error)
            pasDeSon();
    }

    // The sentence was asked for and nothing started: the service is gone.
    // It is found again once, for this sentence.
    void pasDeSon()
    {
        m_surveillance->stop();
        if (m_reessaye || !retablir()) {
            if (silence)
                silence(m_numero);
            return;
        }
        m_reessaye = true;
        parler();
    }

    QTextToSpeech *m_moteur = nullptr;
    QTimer *m_surveillance = nullptr;
    bool m_pret = false;
    QString m_texte;
    int m_numero = 0;
    bool m_reessaye = false;
};

// Longest a clip waits for a sentence: one the service never ends must not
// keep it for ever.
constexpr int attenteParoleMaxMs = 6000;

class VoixSynthese : public QObject, public tabulo::Voix
{
public:
    explicit VoixSynthese(QObject *parent) : QObject(parent)
    {
        m_fil.setObjectName(QStringLiteral("tabulo-voix"));
        m_parleur = new Parleur;
        const QPointer<VoixSynthese> moi(this);
        m_parleur->silence = [moi](int numero) {
            QMetaObject::invokeMethod(
                moi.data(), [moi, numero] { if (moi) moi->silence(numero); }, Qt::QueuedConnection);
        };
        m_parleur->perdue = [moi] {
            QMetaObject::invokeMethod(
                moi.data(), [moi] { if (moi && moi->m_perdue) moi->m_perdue(); }, Qt::QueuedConnection);
        };
        m_parleur->moveToThread(&m_fil);
        connect(&m_fil, &QThread::finished, m_parleur, &QObject::deleteLater);
        m_fil.start();
    }

    ~VoixSynthese() override
    {
        m_fil.quit();
        m_fil.wait();
    }

    void preparer(std::function<void(bool)> prete) override
    {
        if (m_disponible) {
            if (prete)
                QMetaObject::invokeMethod(this, [prete, ok = *m_disponible] { prete(ok); }, Qt::QueuedConnection);
            return;
        }
        if (prete)
            m_enAttente.push_back(std::move(prete));
        if (m_demandee)
            return;
        m_demandee = true;
        const QPointer<VoixSynthese> moi(this);
        QMetaObject::invokeMethod(m_parleur, [parleur = m_parleur, moi] {
            const bool ok = parleur->initialiser();
            QMetaObject::invokeMethod(
                moi.data(), [moi, ok] { if (moi) moi->pret(ok); }, Qt::QueuedConnection);
        });
    }

    void dire(const QString &texte) override
    {
        if (m_disponible != true)
            return;
        const int numero = ++m_demandes;
        QMetaObject::invokeMethod(m_parleur, [parleur = m_parleur, texte, numero] { parleur->dire(texte, numero); });
    }

    void apresParole(std::function<void()> ensuite) override
    {
        if (!ensuite)
            return;
        if (m_finies >= m_demandes) {
            ensuite();
            return;
        }
        m_apresParole.push_back(std::move(ensuite));
        QTimer::singleShot(attenteParoleMaxMs, this, [this, attendues = m_demandes] { silence(attendues); });
    }

    void setPerdue(std::function<void()> perdue) override { m_perdue = std::move(perdue); }

private:
    void pret(bool ok)
    {
        m_disponible = ok;
        for (const auto &prete : std::exchange(m_enAttente, {}))
            prete(ok);
    }

    void silence(int numero)
    {
        m_finies = std::max(m_finies, numero);
        if (m_finies < m_demandes)
            return;
        for (const auto &ensuite : std::exchange(m_apresParole, {}))
            ensuite();
    }

    QThread m_fil;
    Parleur *m_parleur = nullptr;
    bool m_demandee = false;
    std::optional<bool> m_disponible;
    std::vector<std::function<void(bool)>> m_enAttente;
    // Sentences asked for, and the last one known to be over.
    int m_demandes = 0;
    int m_finies = 0;
    std::vector<std::function<void()>> m_apresParole;
    std::function<void()> m_perdue;
};

} // namespace

extern "C" Q_DECL_EXPORT tabulo::Voix *tabulo_voix_v2(QObject *parent)
{
    return new VoixSynthese(parent);
}
