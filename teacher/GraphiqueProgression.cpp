// SPDX-License-Identifier: GPL-3.0-or-later
// The progress chart, alone in a library that the progress window loads the
// first time it opens, so that Qt Charts costs the game's launch nothing.
// It sees the window's data as plain values and links nothing of the program.

#include "Progression.h"
#include "Style.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <array>

namespace {

using namespace tabulo::progression;

// One colour per table, the same for every student, readable on white.
const std::array<QColor, 10> couleurs = {
    QColor(), QColor(),
    QColor(0x1F, 0x77, 0xB4), QColor(0xFF, 0x7F, 0x0E), QColor(0x2C, 0xA0, 0x2C), QColor(0x94, 0x67, 0xBD),
    QColor(0x8C, 0x56, 0x4B), QColor(0xE3, 0x77, 0xC2), QColor(0x7F, 0x7F, 0x7F), QColor(0x17, 0xBE, 0xCF),
};
const QColor rouge(0xE0, 0x00, 0x00);
using tabulo::couleurs::violet;
using tabulo::couleurs::vertClair;

// Markers on every game stay readable up to this many games on a table.
constexpr int pointsVisiblesJusquA = 60;

QFont policeGraphique(int points, bool gras = false)
{
    // Times New Roman's metric-compatible stand-in, as everywhere else.
    QFont font(QStringLiteral("Liberation Serif"));
    font.setStyleHint(QFont::Serif);
    font.setPointSize(points);
    font.setBold(gras);
    return font;
}

void attacher(QChart *graphique, QAbstractSeries *serie, QAbstractAxis *axeX, QAbstractAxis *axeY)
{
    graphique->addSeries(serie);
    serie->attachAxis(axeX);
    serie->attachAxis(axeY);
}

} // namespace

extern "C" Q_DECL_EXPORT QWidget *tabulo_graphique_progression_v2(const Progression *progression, QWidget *parent)
{
    auto *graphique = new QChart;
    graphique->setBackgroundBrush(vertClair);
    graphique->setPlotAreaBackgroundBrush(Qt::white);
    graphique->setPlotAreaBackgroundVisible(true);
    // Room on the right for the last date, centred under its day.
    graphique->setMargins(QMargins(2, 2, 24, 2));
    // Beside the plot, one entry a line: a row under it would cut the names.
    graphique->legend()->setAlignment(Qt::AlignRight);
    graphique->legend()->setFont(policeGraphique(9));
    graphique->legend()->setLabelColor(violet);

    // The days played, each date under the middle of its day.
    auto *axeDates = new QCategoryAxis;
    axeDates->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axeDates->setLabelsFont(policeGraphique(8));
    axeDates->setStartValue(0);
    for (const Graduation &graduation : progression->graduations)
        axeDates->append(graduation.texte, graduation.position);
    const qreal debut = 0;
    const qreal fin = std::max(progression->jours, 1);
    axeDates->setRange(debut, fin);

    // A little below 0 and above 100, so that the points there are drawn
    // whole; the ticks stay on the tens.
    auto *axeBilan = new QValueAxis;
    axeBilan->setRange(-4, 104);
    axeBilan->setTickType(QValueAxis::TicksDynamic);
    axeBilan->setTickAnchor(0);
    // A label every 20: at every 10 the chart's height holds no whole
    // labels and Qt Charts cuts each to "...".
    axeBilan->setTickInterval(20);
    axeBilan->setLabelFormat(QStringLiteral("%d"));
    axeBilan->setLabelsFont(policeGraphique(8));
    axeBilan->setTitleText(QStringLiteral("Bilan sur 100"));
    axeBilan->setTitleFont(policeGraphique(9, true));
    axeBilan->setTitleBrush(violet);
    graphique->addAxis(axeDates, Qt::AlignBottom);
    graphique->addAxis(axeBilan, Qt::AlignLeft);

    // The reward threshold, across the whole axis.
    auto *seuil = new QLineSeries;
    seuil->setName(QStringLiteral("Bravo (%1)").arg(tabulo::seuilBravo));
    seuil->setPen(QPen(violet, 1.5, Qt::DashLine));
    seuil->append(debut, tabulo::seuilBravo);
    seuil->append(fin, tabulo::seuilBravo);
    attacher(graphique, seuil, axeDates, axeBilan);

    QList<QPointF> negatifs;
    for (const SerieTable &serie : progression->series) {
        auto *ligne = new QLineSeries;
        ligne->setName(nomTable(serie.table));
        QPen stylo(couleurs.at(std::size_t(serie.table)), 2);
        ligne->setPen(stylo);
        ligne->setColor(stylo.color());
        ligne->setPointsVisible(serie.points.size() <= pointsVisiblesJusquA);
        QList<QPointF> points;
        points.reserve(serie.points.size());
        for (const Point &point : serie.points) {
            points.append(QPointF(point.position, point.bilan));
            if (point.negatif)
                negatifs.append(points.constLast());
        }
        ligne->replace(points);
        attacher(graphique, ligne, axeDates, axeBilan);
    }

    // A negative score is drawn at 0, and a red triangle says it was below.
    if (!negatifs.isEmpty()) {
        auto *marques = new QScatterSeries;
        marques->setName(QStringLiteral("Bilan négatif (compté 0)"));
        marques->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
        marques->setMarkerSize(11);
        marques->setColor(rouge);
        marques->setBorderColor(rouge);
        marques->replace(negatifs);
        attacher(graphique, marques, axeDates, axeBilan);
    }

    auto *vue = new QChartView(graphique, parent);
    vue->setObjectName(QStringLiteral("vueProgression"));
    vue->setRenderHint(QPainter::Antialiasing);
    return vue;
}
