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
#include <QVoice>

#include <optional>
#include <vector>

namespace {

// Lives on the speech thread: the engine is made there, since connecting to
// speech-dispatcher, which starts the server when none runs yet, waits for it.
class Parleur : public QObject
{
public:
    // True when a French voice is chosen.
    bool initialiser()
    {
        if (!QTextToSpeech::availableEngines().contains(QStringLiteral("speechd")))
            return false;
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
        if (!trouve)
            return false;
        const QList<QVoice> voix = m_moteur->availableVoices();
        if (voix.isEmpty())
            return false;
        // A little slower than a grown-up's pace, for a young child.
        m_moteur->setRate(-0.15);
        m_pret = true;
        return true;
    }

    void dire(const QString &texte)
    {
        if (!m_pret)
            return;
        if (m_moteur->state() == QTextToSpeech::Speaking)
            m_moteur->stop(QTextToSpeech::BoundaryHint::Immediate);
        m_moteur->say(texte);
    }

private:
    QTextToSpeech *m_moteur = nullptr;
    bool m_pret = false;
};

class VoixSynthese : public QObject, public tabulo::Voix
{
public:
    explicit VoixSynthese(QObject *parent) : QObject(parent)
    {
        m_fil.setObjectName(QStringLiteral("tabulo-voix"));
        m_parleur = new Parleur;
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
        QMetaObject::invokeMethod(m_parleur, [parleur = m_parleur, texte] { parleur->dire(texte); });
    }

private:
    void pret(bool ok)
    {
        m_disponible = ok;
        for (const auto &prete : std::exchange(m_enAttente, {}))
            prete(ok);
    }

    QThread m_fil;
    Parleur *m_parleur = nullptr;
    bool m_demandee = false;
    std::optional<bool> m_disponible;
    std::vector<std::function<void(bool)>> m_enAttente;
};

} // namespace

extern "C" Q_DECL_EXPORT tabulo::Voix *tabulo_voix_v1(QObject *parent)
{
    return new VoixSynthese(parent);
}
