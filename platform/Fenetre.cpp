#include "Fenetre.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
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
    if (m_widget)
        return;
    QWidget *widget = construire();
    Q_ASSERT(widget && !widget->parentWidget());
    m_widget = widget;
    widget->installEventFilter(this);
    if (m_propriétaire && m_propriétaire->window()->windowHandle()) {
        widget->winId();
        if (widget->windowHandle())
            widget->windowHandle()->setTransientParent(m_propriétaire->window()->windowHandle());
    }
    centrer();
    chargement();
}

void Fenetre::afficher()
{
    ouvrir();
    if (!m_widget)
        return; // the load step may close its own window
    m_widget->show();
    m_widget->raise();
    m_widget->activateWindow();
}

void Fenetre::masquer()
{
    ouvrir();
    if (m_widget)
        m_widget->hide();
}

void Fenetre::fermer()
{
    if (!m_widget)
        return;
    QWidget *widget = m_widget.data();
    m_widget.clear();
    widget->removeEventFilter(this);
    widget->hide();
    // Deleted later: fermer() is often called from one of the widget's own
    // button handlers, which must be allowed to return first.
    widget->deleteLater();
    Q_EMIT fermee();
}

void Fenetre::centrer()
{
    if (!m_widget)
        return;
    QScreen *écran = nullptr;
    if (m_propriétaire)
        écran = m_propriétaire->screen();
    if (!écran)
        écran = QGuiApplication::primaryScreen();
    if (!écran)
        return;
    const QRect zone = écran->availableGeometry();
    QRect cadre(QPoint(), m_widget->size());
    cadre.moveCenter(zone.center());
    m_widget->move(cadre.topLeft());
}

bool Fenetre::eventFilter(QObject *objet, QEvent *évènement)
{
    if (objet == m_widget && évènement->type() == QEvent::Close) {
        // Only the window system closes a widget behind our back: fermer()
        // detaches the widget before hiding it.
        évènement->ignore();
        fermetureSystème();
        return true;
    }
    return QObject::eventFilter(objet, évènement);
}

} // namespace tabulo
