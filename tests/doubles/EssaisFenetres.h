#pragma once

// The windows as the window system shows them.

#include <QString>

class QWidget;

namespace tabulo::essais {

// The open, visible top-level window of that name, as the window system
// shows it; null when there is none.
QWidget *fenetreVisible(const QString &nom);
// A mouse click on the window's button of that name.
void cliquer(QWidget *fenetre, const char *bouton);

} // namespace tabulo::essais
