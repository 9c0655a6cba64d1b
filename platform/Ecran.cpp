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

std::optional<double> facteurEchellePour(QSize logique)
{
    const QScreen *ecran = QGuiApplication::primaryScreen();
    if (!ecran)
        return std::nullopt;
    const double rapport = ecran->devicePixelRatio();
    const QSize disponible = ecran->availableGeometry().size() * rapport;
    const double voulu = rapportQuiTient(logique, cadreEstime, disponible, rapport);
    if (voulu >= rapport)
        return std::nullopt;
    // The ratio is QT_SCALE_FACTOR times the screen's own factor.
    bool lu = false;
    double facteur = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&lu);
    if (!lu || facteur <= 0)
        facteur = 1.0;
    return facteur * voulu / rapport;
}

void placerAuCentre(QWidget *fenetre)
{
    const QScreen *ecran = fenetre->screen() ? fenetre->screen() : QGuiApplication::primaryScreen();
    if (!ecran)
        return;
    const QRect libre = ecran->availableGeometry();
    QRect cadre(QPoint(), fenetre->frameGeometry().size());
    cadre.moveCenter(libre.center());
    const QSize bords = cadreEstime / ecran->devicePixelRatio();
    cadre.moveLeft(std::max(libre.left(), std::min(cadre.left(), libre.right() + 1 - cadre.width() - bords.width())));
    cadre.moveTop(std::max(libre.top(), std::min(cadre.top(), libre.bottom() + 1 - cadre.height() - bords.height())));
    fenetre->move(cadre.topLeft());
}

} // namespace tabulo
