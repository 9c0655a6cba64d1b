// The clips through Qt Multimedia, in a library of its own that QtSons loads
// when the first clip is asked for: Qt Multimedia and the audio libraries it
// brings (PulseAudio, codecs, Qt Network) then cost the program's launch
// neither time nor memory.

#include "Peripheriques.h"

#include <QObject>
#include <QSoundEffect>
#include <QUrl>
#include <array>

namespace {

class SonsMultimedia : public QObject, public tabulo::Sons
{
public:
    explicit SonsMultimedia(QObject *parent) : QObject(parent) {}

    void jouer(tabulo::Clip clip) override
    {
        static const std::array<const char *, 3> sources = {
            "qrc:/sons/bonne-reponse.wav",
            "qrc:/sons/bravo.wav",
            "qrc:/sons/fin.wav",
        };
        const auto indice = static_cast<std::size_t>(clip);
        // Each effect is made on its clip's first use; no signal of it is
        // connected, so its destructor has nobody to call back.
        QSoundEffect *&effet = m_effets.at(indice);
        if (!effet) {
            effet = new QSoundEffect(this);
            effet->setSource(QUrl(QString::fromLatin1(sources.at(indice))));
        }
        // play() only asks: with no sound device it returns at once and the
        // effect then claims to play for ever, so nothing waits on it.
        effet->play();
    }

    void bip() override {}

private:
    std::array<QSoundEffect *, 3> m_effets{};
};

} // namespace

extern "C" Q_DECL_EXPORT tabulo::Sons *tabulo_sons_v1(QObject *parent)
{
    return new SonsMultimedia(parent);
}
