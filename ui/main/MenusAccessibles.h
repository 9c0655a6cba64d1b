// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a screen reader is given for the main window's own widgets: the menu
// bar entries whose menus carry a description ("MDP", "?"), the spoken
// announcements and the question group. Installed once with
// QAccessible::installFactory.

class QAccessibleInterface;
class QObject;
class QString;

namespace tabulo {

QAccessibleInterface *accessibleTabulo4(const QString &classe, QObject *objet);

} // namespace tabulo
