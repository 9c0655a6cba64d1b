// SPDX-License-Identifier: GPL-3.0-or-later
#include "OptionsAffichage.h"

#include "Ecran.h"
#include "Peripheriques.h"
#include "ReglagesAffichage.h"

#include <QAction>
#include <QCoreApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

namespace tabulo {

namespace {
const QString texteLireAVoixHaute = QStringLiteral("Lire à voix haute");
} // namespace

OptionsAffichage::OptionsAffichage(QMainWindow &fenetre, QMenu &options, Voix *voix)
    : QObject(&fenetre)
    , m_fenetre(fenetre)
    , m_voix(voix)
{
    options.addSeparator()->setObjectName(QStringLiteral("mnuSepAffichage"));
    m_grandEcran = options.addAction(QStringLiteral("&Grand écran"));
    m_grandEcran->setObjectName(QStringLiteral("mnuGrandEcran"));
    m_grandEcran->setCheckable(true);
    m_grandEcran->setChecked(grandEcranEnCours());
    connect(m_grandEcran, &QAction::triggered, this, [this] { grandEcran_Click(); });

    m_lireAVoixHaute = options.addAction(texteLireAVoixHaute);
    m_lireAVoixHaute->setObjectName(QStringLiteral("mnuLireAVoixHaute"));
    m_lireAVoixHaute->setCheckable(true);
    connect(m_lireAVoixHaute, &QAction::triggered, this, [this] { lireAVoixHaute_Click(); });

    // F11 as in every program's full screen; the window stays as it is
    // otherwise, its game in the middle.
    auto *touche = new QShortcut(QKeySequence(Qt::Key_F11), &m_fenetre);
    touche->setObjectName(QStringLiteral("raccourciPleinEcran"));
    connect(touche, &QShortcut::activated, this, [this] { basculerPleinEcran(); });

    if (m_voix) {
        // The speech service stopped answering and could not be started
        // again: the entry says so, as when no voice is installed.
        m_voix->setPerdue([moi = QPointer<OptionsAffichage>(this)] {
            if (moi) {
                moi->m_voixPrete = false;
                moi->sansVoix(QStringLiteral(" (la voix ne répond plus)"));
            }
        });
    }
    if (reglageLireAVoixHaute().valeur()) {
        // Checked at once, so that the setting shows; readied after the
        // first frame, on the voice's own thread, not to slow the launch.
        m_lireAVoixHaute->setChecked(true);
        QTimer::singleShot(0, this, [this] {
            if (!m_voix) {
                voixPrete(false, false);
                return;
            }
            m_voix->preparer([moi = QPointer<OptionsAffichage>(this)](bool prete) {
                if (moi)
                    moi->voixPrete(prete, false);
            });
        });
    }
}

void OptionsAffichage::annoncer(const QString &texte)
{
    if (m_voix && m_voixPrete && m_lireAVoixHaute->isChecked())
        m_voix->dire(texte);
}

void OptionsAffichage::apresLaVoix(std::function<void()> ensuite)
{
    if (!m_voix || !m_voixPrete || !m_lireAVoixHaute->isChecked()) {
        ensuite();
        return;
    }
    m_voix->apresParole([moi = QPointer<OptionsAffichage>(this), ensuite = std::move(ensuite)] {
        if (moi)
            ensuite();
    });
}

void OptionsAffichage::setPartieEnCours(bool enCours) { m_grandEcran->setEnabled(!enCours); }

bool OptionsAffichage::pleinEcran() const { return m_fenetre.windowState() & Qt::WindowFullScreen; }

void OptionsAffichage::grandEcran_Click()
{
    // Qt fixes the scale of every window when the application is made: the
    // program makes it again, the same layout at the new size.
    reglageGrandEcran().ecrire(m_grandEcran->isChecked());
    m_fenetre.hide();
    QCoreApplication::exit(codeNouvelleEchelle);
}

void OptionsAffichage::lireAVoixHaute_Click()
{
    const bool lire = m_lireAVoixHaute->isChecked();
    reglageLireAVoixHaute().ecrire(lire);
    if (!lire || m_voixPrete)
        return;
    if (!m_voix) {
        voixPrete(false, true);
        return;
    }
    m_voix->preparer([moi = QPointer<OptionsAffichage>(this)](bool prete) {
        if (moi)
            moi->voixPrete(prete, true);
    });
}

void OptionsAffichage::voixPrete(bool prete, bool demandee)
{
    m_voixPrete = prete;
    if (prete) {
        // The child who turned it on hears at once that it works.
        if (demandee && m_lireAVoixHaute->isChecked())
            m_voix->dire(QStringLiteral("Lecture à voix haute"));
        return;
    }
    // Nothing to speak with on this computer: the entry says so and stays
    // off; nothing else changes.
    sansVoix(QStringLiteral(" (aucune voix française installée)"));
}

void OptionsAffichage::sansVoix(const QString &pourquoi)
{
    m_lireAVoixHaute->setChecked(false);
    m_lireAVoixHaute->setEnabled(false);
    m_lireAVoixHaute->setText(texteLireAVoixHaute + pourquoi);
}

void OptionsAffichage::basculerPleinEcran()
{
    QLayout *disposition = m_fenetre.layout();
    if (pleinEcran()) {
        m_fenetre.setContentsMargins(0, 0, 0, 0);
        disposition->setSizeConstraint(QLayout::SetFixedSize);
        m_fenetre.showNormal();
        remettreEnPlace();
        // The window system answers the state change later, and may then
        // move the window where Qt last knew it, the screen's corner, its
        // title bar above the screen: it goes back once more after that.
        QTimer::singleShot(0, this, [this] {
            if (!pleinEcran())
                remettreEnPlace();
        });
        return;
    }
    const QScreen &ecran = *m_fenetre.screen();
    m_bordsAvantPleinEcran = cadreAutour(&m_fenetre, ecran);
    m_coinAvantPleinEcran = m_fenetre.geometry().topLeft()
                          - QPoint(m_bordsAvantPleinEcran.left(), m_bordsAvantPleinEcran.top());
    // The game keeps its size and layout, in the middle of the screen. At a
    // fractional scale the screen is a fraction of a logical pixel wider
    // than its logical width says: margins that add up to that width would
    // make the window a device pixel wider than the screen. One pixel less
    // on the right and at the bottom leaves the window the screen's own size.
    const QSize taille = m_fenetre.size();
    const QRect surface = ecran.geometry();
    const int gauche = std::max(0, (surface.width() - taille.width()) / 2);
    const int haut = std::max(0, (surface.height() - taille.height()) / 2);
    disposition->setSizeConstraint(QLayout::SetDefaultConstraint);
    m_fenetre.setMinimumSize(0, 0);
    m_fenetre.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_fenetre.setContentsMargins(gauche, haut, std::max(0, surface.width() - taille.width() - gauche - 1),
                                 std::max(0, surface.height() - taille.height() - haut - 1));
    m_fenetre.showFullScreen();
}

void OptionsAffichage::remettreEnPlace()
{
    // Where it was, frame and title bar wholly on the screen's free area,
    // even if the screen changed in between.
    const QRect libre = m_fenetre.screen()->availableGeometry();
    const QMargins &bords = m_bordsAvantPleinEcran;
    const QSize cadre = m_fenetre.size().grownBy(bords);
    const int x = std::max(libre.left(), std::min(m_coinAvantPleinEcran.x(), libre.right() + 1 - cadre.width()));
    const int y = std::max(libre.top(), std::min(m_coinAvantPleinEcran.y(), libre.bottom() + 1 - cadre.height()));
    deplacerCadre(&m_fenetre, QPoint(x, y), bords);
}

} // namespace tabulo
