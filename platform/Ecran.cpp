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
    // As large as fits: the ratio asked for is then no limit.
    const double voulu = grandEcran ? std::max(rapport, rapportQuiTient(logique, cadreEstime, disponible, 1000.0))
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

void placerAuCentre(QWidget *fenetre)
{
    const QScreen *ecran = fenetre->screen() ? fenetre->screen() : QGuiApplication::primaryScreen();
    if (!ecran)
        return;
    const QRect place = placeSurEcran(fenetre->frameGeometry().size(), cadreEstime / ecran->devicePixelRatio(),
                                      ecran->availableGeometry(), false);
    fenetre->move(place.topLeft());
}

} // namespace tabulo
