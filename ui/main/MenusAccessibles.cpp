// SPDX-License-Identifier: GPL-3.0-or-later
#include "MenusAccessibles.h"

#include "ControlesJeu.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace tabulo {

namespace {

// A menu bar entry whose menu is described ("MDP", "?"): a screen reader
// tells the description with the entry itself, which Qt's own menu entries
// do not report. Otherwise it behaves as Qt's: named by its caption, its
// menu as its one child, opened by its one action.
class EntreeMenuDecrite : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // Both pointers are QPointer, so a deleted bar or action makes them null and isValid false,
    // rather than leaving them dangling.
    EntreeMenuDecrite(QMenuBar *barre, QAction *action) : m_barre(barre), m_action(action) {}

    // Valid only while the bar, the action and its menu all exist; the members below call
    // m_action->menu() directly and rely on this.
    bool isValid() const override { return m_barre && m_action && m_action->menu(); }
    QObject *object() const override { return m_action; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_barre); }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(m_action->menu()) : nullptr;
    }
    int childCount() const override { return 1; }
    int indexOfChild(const QAccessibleInterface *enfant) const override
    {
        return enfant && enfant->object() == m_action->menu() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAccessibleInterface *menu = child(0);
        return menu && menu->rect().contains(x, y) ? menu : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        // Name drops every ampersand; Accelerator takes the character after the first one. For
        // "&Aide" that gives Name "Aide" and Accelerator "Alt+A"; a trailing "&" gives no
        // accelerator.
        QString legende = m_action->text();
        const qsizetype esperluette = legende.indexOf(u'&');
        switch (t) {
        case QAccessible::Name: return legende.remove(u'&');
        case QAccessible::Description: return m_action->menu()->accessibleDescription();
        case QAccessible::Accelerator:
            return esperluette >= 0 && esperluette + 1 < legende.size()
                     ? QStringLiteral("Alt+") + legende.at(esperluette + 1).toUpper()
                     : QString();
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        // actionGeometry is in the bar's own coordinates; shifting it by the bar's global origin
        // gives the screen rectangle.
        return m_barre->actionGeometry(m_action).translated(m_barre->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override
    {
        QAccessible::State etat;
        // Hidden if either the bar or the action is hidden; focused only while the bar's active
        // action is this entry.
        etat.invisible = !m_barre->isVisible() || !m_action->isVisible();
        etat.focused = m_barre->activeAction() == m_action;
        etat.disabled = !m_action->isEnabled();
        return etat;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // Only the action interface is offered; any other interface type gets null.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {showMenuAction()}; }
    void doAction(const QString &nom) override
    {
        // Toggles the menu: a shown menu is hidden, otherwise the action becomes the bar's active
        // one. A disabled action does nothing.
        if (nom == showMenuAction() && m_action->isEnabled())
            m_action->menu()->isVisible() ? m_action->menu()->hide() : m_barre->setActiveAction(m_action);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QMenuBar> m_barre;
    QPointer<QAction> m_action;
};

} // namespace


QAccessibleInterface *accessibleTabulo4(const QString &, QObject *objet)
{
    // Only a menu action with a non-empty description is wrapped, using the first menu bar found
    // among its associated objects. An action with no bar falls through.
    if (auto *action = qobject_cast<QAction *>(objet); action && action->menu()
        && !action->menu()->accessibleDescription().isEmpty()) {
        for (QObject *associe : action->associatedObjects())
            if (auto *barre = qobject_cast<QMenuBar *>(associe))
                return new EntreeMenuDecrite(barre, action);
    }
    // dynamic_cast, since Annonce and GroupeQuestion declare no Q_OBJECT and qobject_cast could
    // not tell them from any QWidget. Any other object gets null, leaving it to Qt's own
    // interfaces.
    if (auto *annonce = dynamic_cast<Annonce *>(objet))
        return new QAccessibleWidget(annonce, QAccessible::Notification);
    if (auto *question = dynamic_cast<GroupeQuestion *>(objet))
        return new QAccessibleWidget(question, QAccessible::Grouping);
    return nullptr;
}
} // namespace tabulo
