// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ecran.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tabulo {

double rapportQuiTient(QSize logique, QSize cadre, QSize disponible, double rapport)
{
    if (logique.isEmpty())
        return rapport;
    const double tient = std::min(double(disponible.width() - cadre.width()) / logique.width(),
                                  double(disponible.height() - cadre.height()) / logique.height());
    if (tient >= rapport)
        return rapport;
    return std::max(1.0, std::floor(tient * 20.0) / 20.0);
}

std::optional<double> facteurEchellePour(QSize logique, bool grandEcran)
{
    const QScreen *ecran = QGuiApplication::primaryScreen();
    if (!ecran)
        return std::nullopt;
    const double rapport = ecran->devicePixelRatio();
    const QSize disponible = ecran->availableGeometry().size() * rapport;
    // As large as fits: the ratio in effect is then no limit, nor a floor
    // (it may be the last start's, made for another screen).
    const double voulu = grandEcran ? rapportQuiTient(logique, cadreEstime, disponible, 1000.0)
                                    : rapportQuiTient(logique, cadreEstime, disponible, rapport);
    if (voulu == rapport)
        return std::nullopt;
    // The ratio is QT_SCALE_FACTOR times the screen's own factor.
    bool lu = false;
    double facteur = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&lu);
    if (!lu || facteur <= 0)
        facteur = 1.0;
    return facteur * voulu / rapport;
}

QRect placeSurEcran(QSize taille, QSize bords, QRect libre, bool redimensionnable)
{
    QRect place(QPoint(), redimensionnable ? taille.boundedTo(libre.size() - bords) : taille);
    place.moveCenter(libre.center());
    place.moveLeft(std::max(libre.left(), std::min(place.left(), libre.right() + 1 - place.width() - bords.width())));
    place.moveTop(std::max(libre.top(), std::min(place.top(), libre.bottom() + 1 - place.height() - bords.height())));
    return place;
}

QMargins cadreAutour(const QWidget *modele, const QScreen &ecran)
{
    if (modele && modele->isVisible()) {
        const QRect cadre = modele->frameGeometry();
        const QRect client = modele->geometry();
        if (cadre != client)
            return QMargins(client.left() - cadre.left(), client.top() - cadre.top(), cadre.right() - client.right(),
                            cadre.bottom() - client.bottom());
    }
    const double rapport = ecran.devicePixelRatio();
    const int bord = int(std::ceil(cadreEstime.width() / 2 / rapport));
    const int haut = int(std::ceil((cadreEstime.height() - cadreEstime.width() / 2) / rapport));
    return QMargins(bord, haut, bord, bord);
}

void deplacerCadre(QWidget *fenetre, QPoint coin, QMargins bords)
{
    // Until the native window exists, Qt takes a window's position for its
    // frame's; after, for its client area's, the title bar then going above
    // the given point (off the top of the screen).
    fenetre->move(fenetre->testAttribute(Qt::WA_WState_Created) ? coin + QPoint(bords.left(), bords.top()) : coin);
}

void placerAuCentre(QWidget *fenetre)
{
    const QScreen *ecran = fenetre->screen() ? fenetre->screen() : QGuiApplication::primaryScreen();
    if (!ecran)
        return;
    const QMargins bords = cadreAutour(nullptr, *ecran);
    const QRect place = placeSurEcran(fenetre->size(), QSize(bords.left() + bords.right(), bords.top() + bords.bottom()),
                                      ecran->availableGeometry(), false);
    deplacerCadre(fenetre, place.topLeft(), bords);
}

} // namespace tabulo
