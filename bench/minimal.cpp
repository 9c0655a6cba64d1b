// The floor of every launch figure: the least a Qt Widgets program does to
// show a main window.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow fenêtre;
    fenêtre.setCentralWidget(new QLabel(QStringLiteral("Tabulo")));
    fenêtre.show();
    return application.exec();
}
