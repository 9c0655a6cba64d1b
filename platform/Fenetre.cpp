#include "Fenetre.h"

#include <QCloseEvent>
#include <QDialog>
#include <QApplication>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace tabulo {

Fenetre::Fenetre(QWidget *propriétaire, QObject *parent)
    : QObject(parent)
    , m_propriétaire(propriétaire)
{
}

Fenetre::~Fenetre()
{
    if (m_widget) {
        m_widget->removeEventFilter(this);
        delete m_widget.data();
    }
}

void Fenetre::ouvrir()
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
    lierAuPropriétaire();
    centrer();
    chargement();
}

void Fenetre::afficher()
{
    ouvrir();
    if (!m_widget)
        return; // the load step may close its own window
    // The owner may have had no native window yet when this one was opened.
    lierAuPropriétaire();
    m_widget->show();
    m_widget->raise();
    if (!m_widget->testAttribute(Qt::WA_ShowWithoutActivating))
        m_widget->activateWindow();
}

void Fenetre::masquer()
{
    ouvrir();
    if (!m_widget)
        return;
    const QScopedValueRollback garde(m_masquageDemandé, true);
    m_widget->hide();
}

void Fenetre::fermer()
{
    if (!m_widget)
        return;
    QWidget *widget = m_widget.data();
    const bool avaitLaMain = widget->isActiveWindow();
    m_widget.clear();
    widget->removeEventFilter(this);
    widget->hide();
    // Deleted later: fermer() is often called from one of the widget's own
    // button handlers, which must be allowed to return first.
    widget->deleteLater();
    if (avaitLaMain)
        rendreLaMainAuPropriétaire();
    Q_EMIT fermee();
}

void Fenetre::lierAuPropriétaire()
{
    // A transient parent keeps the window above its owner without making it
    // a Qt child, which would be disabled together with the owner.
    if (!m_widget || !m_propriétaire)
        return;
    QWindow *fenêtrePropriétaire = m_propriétaire->window()->windowHandle();
    if (!fenêtrePropriétaire)
        return;
    m_widget->winId();
    if (QWindow *fenêtre = m_widget->windowHandle(); fenêtre && fenêtre->transientParent() != fenêtrePropriétaire)
        fenêtre->setTransientParent(fenêtrePropriétaire);
}

void Fenetre::rendreLaMainAuPropriétaire()
{
    // The closing handler usually enables the owner just before or just after
    // closing: look once it has returned, and give the keyboard back only to
    // an owner that can take it.
    if (!m_propriétaire)
        return;
    QTimer::singleShot(0, m_propriétaire, [propriétaire = m_propriétaire] {
        QWidget *fenêtre = propriétaire->window();
        if (fenêtre->isVisible() && fenêtre->isEnabled() && !QApplication::activeWindow())
            fenêtre->activateWindow();
    });
}

void Fenetre::centrer()
{
    if (!m_widget)
        return;
    QScreen *écran = nullptr;
    if (m_propriétaire)
        écran = m_propriétaire->screen();
    if (!écran)
        écran = QApplication::primaryScreen();
    if (!écran)
        return;
    const QRect zone = écran->availableGeometry();
    QRect cadre(QPoint(), m_widget->size());
    cadre.moveCenter(zone.center());
    m_widget->move(cadre.topLeft());
}

bool Fenetre::eventFilter(QObject *objet, QEvent *évènement)
{
    if (objet != m_widget)
        return QObject::eventFilter(objet, évènement);
    if (évènement->type() == QEvent::Close) {
        // Only the window system closes a widget behind our back: fermer()
        // detaches the widget before hiding it.
        évènement->ignore();
        fermetureSystème();
        return true;
    }
    if (évènement->type() == QEvent::Hide && !évènement->spontaneous() && !m_masquageDemandé
        && qobject_cast<QDialog *>(m_widget.data())) {
        // A QDialog hides itself on Esc when no button of ours takes that key:
        // left alone it would stay open and hidden, its owner disabled.
        fermetureSystème();
        if (m_widget && !m_widget->isVisible())
            QTimer::singleShot(0, m_widget.data(), [widget = m_widget] { widget->show(); });
    }
    return QObject::eventFilter(objet, évènement);
}

} // namespace tabulo
