// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmApropos.h"

#include "Style.h"

#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

namespace tabulo {

namespace {

// Describes one credit label: its object name, its box in twips, its text colour and its starting
// point size.
struct EtiquetteApropos
{
    const char *nom;
    int gauche, haut, largeur, hauteur;
    QRgb couleur;
    double points;
    const char *texte; // UTF-8
};

// Label1 is 435 twips tall, while the 14.25-point lines below it are 375, leaving room for its
// 18-point title.
const EtiquetteApropos etiquettes[] = {
    {"Label1", 353, 240, 5655, 435, 0xFF0000, 18, "Tabulo - Tables de multiplication"},
    {"Label5", 293, 960, 5775, 375, 0x800000, 14.25, "Logiciel d'entraînement aux tables de multiplication"},
    {"Label2", 1373, 1680, 1695, 375, 0x404040, 14.25, "développé par "},
    {"Label3", 3053, 1680, 1935, 375, 0x0000FF, 14.25, "l'équipe Tabulo"},
};

} // namespace

// Principale::Desactivee hands the disabling and re-enabling of the main window to the base class,
// so this class keeps no reference to the main window.
frmApropos::frmApropos(FenetrePrincipale &principale, QObject *parent)
    : Fenetre(principale, Principale::Desactivee, parent)
{
}

QWidget *frmApropos::construire()
{
    // Only the listed hints are kept: a title bar, a system menu and a close box, with no minimise
    // or maximise buttons.
    auto *fenetre = new QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                             | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    fenetre->setObjectName(QStringLiteral("frmApropos"));
    fenetre->setWindowTitle(QStringLiteral("A propos "));
    fixerTaille(fenetre, 6360, 3870);
    colorer(fenetre, QColor::fromRgb(0xFFFFFF));

    for (const EtiquetteApropos &e : etiquettes) {
        QLabel *etiquette = creerEtiquette(
            fenetre, QString::fromUtf8(e.texte), rectTwips(e.gauche, e.haut, e.largeur, e.hauteur),
            police(QStringLiteral("Times New Roman"), e.points), QColor::fromRgb(0xFFFFFF), QColor(e.couleur), false, true);
        etiquette->setObjectName(QString::fromLatin1(e.nom));
        // Each label is one line of the credits; a sentence wider than its
        // box would wrap into a second line that the box cannot show.
        QFont font = etiquette->font();
        // Each pass takes 0.25 pt off and applies the result, until the text fits the contents
        // width or the size falls to 8 pt. An 18-point line can lose up to 10 points in 40 steps.
        // A line still too wide at 8 pt stays wider than its box.
        while (font.pointSizeF() > 8
               && QFontMetrics(font).horizontalAdvance(etiquette->text()) > etiquette->contentsRect().width()) {
            font.setPointSizeF(font.pointSizeF() - 0.25);
            etiquette->setFont(font);
        }
    }

    auto *ok = new QPushButton(QStringLiteral("&OK"), fenetre);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(rectTwips(2573, 3120, 1215, 495));
    ok->setFont(police(QStringLiteral("Times New Roman"), 14.25));
    // Closing is all the button does; restoring the main window follows from the mode given to the
    // base class.
    QObject::connect(ok, &QPushButton::clicked, this, [this] { fermer(); });
    // cmdOK is both the default and the cancel button.
    for (const QKeySequence &touche : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_Return),
                                      QKeySequence(Qt::Key_Enter)}) {
        // Each shortcut belongs to the window and clicks the button, so any of the three keys
        // closes the window the same way a mouse click does.
        auto *raccourci = new QShortcut(touche, fenetre);
        QObject::connect(raccourci, &QShortcut::activated, ok, &QPushButton::click);
    }
    // Starting with focus on OK also lets Space close the window.
    ok->setFocus();
    return fenetre;
}

} // namespace tabulo
