#include "FenetresRecompense.h"

#include "Style.h"

#include <QWidget>

namespace tabulo {

QWidget *créerFenêtreRécompense(const QString &nom, const QString &titre, int largeurTwips, int hauteurTwips,
                                const QColor &fond)
{
    auto *fenêtre = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    fenêtre->setAttribute(Qt::WA_ShowWithoutActivating);
    fenêtre->setObjectName(nom);
    fenêtre->setWindowTitle(titre);
    fixerTaille(fenêtre, largeurTwips, hauteurTwips);
    colorer(fenêtre, fond);
    return fenêtre;
}

} // namespace tabulo
