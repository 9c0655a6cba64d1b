/*
 * Builds the About window from a table of four credit labels, shrinking each label's font until
 * its text fits on one line, then adds an OK button that Escape, Return and Enter also press.
 * Loading the window deactivates the main window with setActive(false). cmdOK_Click reactivates it
 * before closing. The button, the three shortcuts and the close box (through fermetureSysteme in
 * the header) all lead to cmdOK_Click, so every way out gives the main window back.
 */
#include "Apropos.h"

#include "FenetrePrincipale.h"
#include "Style.h"

#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

namespace tabulo {

namespace {

// One credit label: its object name, its box in twips as given to rectTwips, its text colour and
// its starting point size.
struct ÉtiquetteApropos
{
    const char *nom;
    int gauche, haut, largeur, hauteur;
    QRgb couleur;
    double points;
    const char *texte; // UTF-8
};

// Label2 and Label3 share the top 1680 and sit side by side, so they read as one sentence with the
// team name in blue.
const ÉtiquetteApropos étiquettes[] = {
    {"Label1", 353, 240, 5655, 375, 0xFF0000, 18, "Tabulo - Tables de multiplication"},
    {"Label5", 293, 960, 5775, 375, 0x800000, 14.25, "Logiciel d'entraînement aux tables de multiplication"},
    {"Label2", 1373, 1680, 1695, 375, 0x404040, 14.25, "développé par "},
    {"Label3", 3053, 1680, 1935, 375, 0x0000FF, 14.25, "l'équipe Tabulo"},
};

} // namespace

frmApropos::frmApropos(FenêtrePrincipale &principale, QObject *parent)
    : Fenetre(principale.widget(), parent)
    , m_principale(principale)
{
}

QWidget *frmApropos::construire()
{
    // CustomizeWindowHint keeps only the listed hints: a title bar with system menu and close box,
    // and no minimise or maximise buttons.
    auto *fenêtre = new QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                             | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    fenêtre->setObjectName(QStringLiteral("frmApropos"));
    fenêtre->setWindowTitle(QStringLiteral("A propos "));
    fixerTaille(fenêtre, 6360, 3870);
    colorer(fenêtre, QColor::fromRgb(0xFFFFFF));

    for (const ÉtiquetteApropos &é : étiquettes) {
        QLabel *étiquette = créerÉtiquette(
            fenêtre, QString::fromUtf8(é.texte), rectTwips(é.gauche, é.haut, é.largeur, é.hauteur),
            police(QStringLiteral("Times New Roman"), é.points), QColor::fromRgb(0xFFFFFF), QColor(é.couleur), false, true);
        étiquette->setObjectName(QString::fromLatin1(é.nom));
        // Each label is one line of the credits; a sentence wider than its
        // box would wrap into a second line that the box cannot show.
        QFont font = étiquette->font();
        // Steps down 0.25 pt at a time until the text fits the label's contents width or the size
        // reaches 8 pt. From 18 pt that is at most 40 steps, and from 14.25 pt at most 25. Text
        // still too wide at 8 pt is left as it is.
        while (font.pointSizeF() > 8
               && QFontMetrics(font).horizontalAdvance(étiquette->text()) > étiquette->contentsRect().width()) {
            font.setPointSizeF(font.pointSizeF() - 0.25);
            étiquette->setFont(font);
        }
    }

    auto *ok = new QPushButton(QStringLiteral("&OK"), fenêtre);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(rectTwips(2573, 3120, 1215, 495));
    ok->setFont(police(QStringLiteral("Times New Roman"), 14.25));
    // The shortcuts below click this button rather than calling cmdOK_Click themselves, so every
    // key goes through the same clicked handler.
    QObject::connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // cmdOK is both the default and the cancel button.
    for (const QKeySequence &touche : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_Return),
                                      QKeySequence(Qt::Key_Enter)}) {
        auto *raccourci = new QShortcut(touche, fenêtre);
        QObject::connect(raccourci, &QShortcut::activated, ok, &QPushButton::click);
    }
    ok->setFocus();
    return fenêtre;
}

void frmApropos::chargement()
{
    // Runs on each load, so the main window stays inactive for as long as this window is open.
    m_principale.setActive(false);
}

void frmApropos::cmdOK_Click()
{
    // The main window is reactivated before this window closes, so it is already usable when this
    // one goes away.
    m_principale.setActive(true);
    fermer();
}

} // namespace tabulo
