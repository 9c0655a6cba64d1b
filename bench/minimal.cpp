// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of every launch figure: the least a Qt Widgets program does to
// show a main window.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow fenetre;
    fenetre.setCentralWidget(new QLabel(QStringLiteral("Tabulo")));
    fenetre.show();
    return application.exec();
}
