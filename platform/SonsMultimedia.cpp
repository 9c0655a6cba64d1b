// SPDX-License-Identifier: GPL-3.0-or-later
// The clips through Qt Multimedia, in a library of its own that QtSons loads
// when the first clip is asked for: Qt Multimedia and the audio libraries it
// brings (PulseAudio, codecs, Qt Network) then cost the program's launch
// neither time nor memory.

#include "Peripheriques.h"

#include <QObject>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <array>

namespace {

// Longer than the longest clip: an effect still alive by then has no sound
// device behind it, where it claims to play for ever.
constexpr int dureeMaximaleMs = 10000;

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
        // A new effect for every play. Qt 6.4 leaves an effect that is asked
        // to play again while it may still be playing silent for the rest of
        // the process, with or without stop() first: a child answering fast
        // heard one right-answer sound and then none. A clip read from the
        // resources is ready in a few milliseconds, and play() before that
        // plays it once it is loaded.
        auto *effet = new QSoundEffect(this);
        effet->setSource(QUrl(QString::fromLatin1(sources.at(indice))));
        // The effect is its own context: its destructor emits playingChanged
        // while its owner may be going, and nothing else is touched then.
        connect(effet, &QSoundEffect::playingChanged, effet, [effet] {
            if (!effet->isPlaying())
                effet->deleteLater();
        });
        QTimer::singleShot(dureeMaximaleMs, effet, &QObject::deleteLater);
        // play() only asks: with no sound device it returns at once.
        effet->play();
    }

    void bip() override {}
};

} // namespace

extern "C" Q_DECL_EXPORT tabulo::Sons *tabulo_sons_v1(QObject *parent)
{
    return new SonsMultimedia(parent);
}
