// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fenetre.h"

#include "Ecran.h"
#include "FenetrePrincipale.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHash>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace tabulo {

namespace {

// How many open windows hold each main window disabled. The class dialog
// closes the student dialog from its own load step: the main window stays
// disabled for the class dialog all the same.
QHash<const FenetrePrincipale *, int> &desactivations()
{
    static QHash<const FenetrePrincipale *, int> compte;
    return compte;
}

} // namespace

Fenetre::Fenetre(QWidget *proprietaire, QObject *parent)
    : QObject(parent)
    , m_proprietaire(proprietaire)
{
}

Fenetre::Fenetre(FenetrePrincipale &principale, Principale effet, QObject *parent)
    : QObject(parent)
    , m_principale(&principale)
    , m_effet(effet)
    , m_proprietaire(principale.widget())
{
}

Fenetre::~Fenetre()
{
    // The main window may be going too: it is not touched, only no longer
    // counted as held by this window.
    if (m_principaleDesactivee && --desactivations()[m_principale] == 0)
        desactivations().remove(m_principale);
    if (m_widget) {
        m_widget->removeEventFilter(this);
        delete m_widget.data();
    }
}

void Fenetre::ouvrir()
{
    ouvrirFenetre(true);
}

void Fenetre::ouvrirFenetre(bool desactiverPrincipale)
{
    // construire() may touch the window through a setter that opens it.
    if (m_widget || m_enConstruction)
        return;
    QWidget *widget = nullptr;
    {
        const QScopedValueRollback garde(m_enConstruction, true);
        widget = construire();
    }
    Q_ASSERT(widget && !widget->parentWidget());
    m_widget = widget;
    widget->installEventFilter(this);
    lierAuProprietaire();
    centrer();
    if (desactiverPrincipale && m_principale && m_effet == Principale::Desactivee) {
        m_principaleDesactivee = true;
        ++desactivations()[m_principale];
        m_principale->setActive(false);
    }
    chargement();
}

void Fenetre::afficher()
{
    // A window already on screen keeps its place among the others: the reward
    // windows, shown again at every tick of their timer, would otherwise come
    // back over a dialog the child has just opened.
    if (estVisible())
        return;
    ouvrir();
    if (!m_widget)
        return; // the load step may close its own window
    // The owner may have had no native window yet when this one was opened.
    lierAuProprietaire();
    m_widget->show();
    m_widget->raise();
    if (!m_widget->testAttribute(Qt::WA_ShowWithoutActivating))
        m_widget->activateWindow();
    else if (QWidget *modale = QApplication::activeModalWidget())
        // A window that does not take the keyboard (a reward) never hides a
        // box waiting for an answer.
        modale->raise();
}

void Fenetre::masquer()
{
    ouvrirFenetre(false);
    if (!m_widget)
        return;
    const QScopedValueRollback garde(m_masquageDemande, true);
    m_widget->hide();
}

void Fenetre::fermer()
{
    if (!m_widget)
        return;
    // Given back before the window goes, so that the window system hands the
    // keyboard to an enabled main window.
    if (m_principaleDesactivee) {
        m_principaleDesactivee = false;
        if (--desactivations()[m_principale] == 0) {
            desactivations().remove(m_principale);
            m_principale->setActive(true);
        }
    }
    QWidget *widget = m_widget.data();
    const bool avaitLaMain = widget->isActiveWindow();
    m_widget.clear();
    widget->removeEventFilter(this);
    widget->hide();
    // Deleted later: fermer() is often called from one of the widget's own
    // button handlers, which must be allowed to return first.
    widget->deleteLater();
    if (avaitLaMain)
        rendreLaMainAuProprietaire();
    Q_EMIT fermee();
}

void Fenetre::lierAuProprietaire()
{
    // A transient parent keeps the window above its owner without making it
    // a Qt child, which would be disabled together with the owner.
    if (!m_widget || !m_proprietaire)
        return;
    QWindow *fenetreProprietaire = m_proprietaire->window()->windowHandle();
    if (!fenetreProprietaire)
        return;
    m_widget->winId();
    if (QWindow *fenetre = m_widget->windowHandle(); fenetre && fenetre->transientParent() != fenetreProprietaire)
        fenetre->setTransientParent(fenetreProprietaire);
}

void Fenetre::rendreLaMainAuProprietaire()
{
    // The closing handler usually enables the owner just before or just after
    // closing: look once it has returned, and give the keyboard back only to
    // an owner that can take it.
    if (!m_proprietaire)
        return;
    QTimer::singleShot(0, m_proprietaire, [proprietaire = m_proprietaire] {
        QWidget *fenetre = proprietaire->window();
        if (fenetre->isVisible() && fenetre->isEnabled() && !QApplication::activeWindow())
            fenetre->activateWindow();
    });
}

void Fenetre::centrer()
{
    if (!m_widget)
        return;
    QScreen *ecran = nullptr;
    if (m_proprietaire)
        ecran = m_proprietaire->screen();
    if (!ecran)
        ecran = QApplication::primaryScreen();
    if (!ecran)
        return;
    // Wholly on the screen at every scale, frame and title bar included: a
    // window larger than the screen (a high scale on a small screen) had its
    // title bar and its closing button out of reach.
    const QSize taille = m_widget->testAttribute(Qt::WA_Resized)
                           ? m_widget->size()
                           : m_widget->sizeHint().expandedTo(m_widget->minimumSize());
    const bool redimensionnable = m_widget->minimumSize() != m_widget->maximumSize();
    const QMargins bords = cadreAutour(m_proprietaire ? m_proprietaire->window() : nullptr, *ecran);
    const QRect place = placeSurEcran(taille, QSize(bords.left() + bords.right(), bords.top() + bords.bottom()),
                                      ecran->availableGeometry(), redimensionnable);
    if (place.size() != taille)
        m_widget->resize(place.size().expandedTo(m_widget->minimumSize()));
    // The link to the owner has made the native window already.
    deplacerCadre(m_widget, place.topLeft(), bords);
}

bool Fenetre::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet != m_widget)
        return QObject::eventFilter(objet, evenement);
    if (evenement->type() == QEvent::Close) {
        // Only the window system closes a widget behind our back: fermer()
        // detaches the widget before hiding it.
        evenement->ignore();
        fermetureSysteme();
        return true;
    }
    if (evenement->type() == QEvent::Hide && !evenement->spontaneous() && !m_masquageDemande
        && qobject_cast<QDialog *>(m_widget.data())) {
        // A QDialog hides itself on Esc when no button of ours takes that key:
        // left alone it would stay open and hidden, its owner disabled.
        fermetureSysteme();
        if (m_widget && !m_widget->isVisible())
            QTimer::singleShot(0, m_widget.data(), [widget = m_widget] { widget->show(); });
    }
    return QObject::eventFilter(objet, evenement);
}

} // namespace tabulo
