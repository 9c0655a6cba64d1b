// SPDX-License-Identifier: GPL-3.0-or-later
#include "PremiereImage.h"

#include "Prechauffage.h"

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QRegion>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace tabulo {

namespace {

class GuetteurPremiereImage : public QObject
{
public:
    GuetteurPremiereImage(QWidget &fenetre, std::function<void()> action, int delaiMaximum)
        : QObject(&fenetre)
        , m_action(std::move(action))
    {
        fenetre.installEventFilter(this);
        QTimer::singleShot(delaiMaximum, this, [this] { executer(); });
    }

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (evenement->type() == QEvent::Paint) {
            objet->removeEventFilter(this);
            // Posted: the paint under way is only the first widget of the frame.
            QTimer::singleShot(0, this, [this] { executer(); });
        }
        return false;
    }

private:
    void executer()
    {
        if (!m_action)
            return;
        std::exchange(m_action, nullptr)();
        deleteLater();
    }

    std::function<void()> m_action;
};

} // namespace

PreparationPremiereImage::PreparationPremiereImage(QWidget &fenetre)
{
    fenetre.winId();
    QBackingStore *image = fenetre.backingStore();
    if (!image || !fenetre.windowHandle())
        return;
    // Qt makes it at the first frame when its size differs from the
    // window's; at that size already, it stays the one prepared here.
    image->resize(fenetre.size());
    // At a scale other than 1 ("Grand écran"), its pixels are reachable only
    // between beginPaint() and endPaint(); an empty region draws nothing.
    image->beginPaint(QRegion());
    const QPaintDevice *surface = image->paintDevice();
    if (surface && surface->devType() == QInternal::Image) {
        const auto *pixels = static_cast<const QImage *>(surface);
        m_fil = std::thread([this, debut = pixels->constBits(), taille = std::size_t(pixels->sizeInBytes())] {
            passerEnArrierePlan();
            amenerEnMemoire(debut, taille, &m_arret);
        });
        // The first frame is not held back for it: what is not in yet is
        // brought in by the drawing, as it would have been.
        fenetre.windowHandle()->installEventFilter(this);
    }
    image->endPaint();
}

PreparationPremiereImage::~PreparationPremiereImage()
{
    arreter();
}

bool PreparationPremiereImage::eventFilter(QObject *objet, QEvent *evenement)
{
    if (evenement->type() == QEvent::Expose || evenement->type() == QEvent::UpdateRequest) {
        objet->removeEventFilter(this);
        arreter();
    }
    return false;
}

void PreparationPremiereImage::arreter()
{
    m_arret = true;
    if (m_fil.joinable())
        m_fil.join();
}

void apresPremiereImage(QWidget &fenetre, std::function<void()> action, int delaiMaximum)
{
    new GuetteurPremiereImage(fenetre, std::move(action), delaiMaximum);
}

} // namespace tabulo
